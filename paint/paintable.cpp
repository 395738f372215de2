/*
 * Picks the mesh to paint: the component's own, else the MeshFilter's, or null without either.
 */
#include "paint/paintable.h"

#include "engine/mesh_filter.h"
#include "engine/object.h"

namespace paint {

std::shared_ptr<const engine::Mesh> Paintable::GetMesh() const {
    if (mesh) return mesh;
    if (auto* filter = GetObject().GetComponent<engine::MeshFilter>()) return filter->mesh;
    return nullptr;
}

}  // namespace paint
