// The texture-painting kit: marks a mesh object as paintable. Its paintable textures (one
// per material slot) are painted only while this component is enabled.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/mesh.h"

namespace paint {

class Paintable : public engine::Component {
  public:
    // The mesh the paint lands on; when unset, the mesh of the MeshFilter beside it.
    std::shared_ptr<const engine::Mesh> mesh;

    std::shared_ptr<const engine::Mesh> GetMesh() const;
};

}  // namespace paint
