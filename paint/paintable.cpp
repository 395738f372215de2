#include "paint/paintable.h"

namespace paint {

std::shared_ptr<const engine::Mesh> Paintable::GetMesh() const {
    return mesh;
}

}  // namespace paint
