// The mesh an object shows (and, without a mesh of its own, the one its MeshCollider
// collides with). Meshes are shared between objects, so it is held by shared pointer.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/mesh.h"

namespace engine {

class MeshFilter : public Component {
  public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}

    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
