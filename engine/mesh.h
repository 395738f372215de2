// Triangle meshes: positions, normals, texture coordinates and indices, plus builders for
// the primitive shapes level scenery is made of.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

struct Mesh {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  // one per position (may be empty)
    std::vector<Vector2> uvs;      // one per position (may be empty)
    std::vector<uint32_t> indices;  // three per triangle

    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
