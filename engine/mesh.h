// Triangle meshes: positions, normals, texture coordinates and indices. The primitive
// shapes level scenery is made of are built by MeshBuilders (engine/mesh_builders.h).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

// Front faces wind clockwise seen from the front (left-handed, like the rest of the
// engine): the outward face normal of triangle (a, b, c) is Cross(b - a, c - a).
struct Mesh {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;   // one per position (may be empty)
    std::vector<Vector2> uvs;       // one per position (may be empty)
    std::vector<uint32_t> indices;  // three per triangle

    size_t TriangleCount() const { return indices.size() / 3; }
    size_t VertexCount() const { return positions.size(); }

    Bounds ComputeBounds() const {
        if (positions.empty()) return {};
        Vector3 mn = positions[0], mx = positions[0];
        for (Vector3 p : positions) mn = Vector3::Min(mn, p), mx = Vector3::Max(mx, p);
        return Bounds::FromMinMax(mn, mx);
    }
    // Smooth normals from the area-weighted face normals around each vertex.
    void RecalculateNormals() {
        normals.assign(positions.size(), Vector3{});
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
            if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
            const Vector3 n =
                Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
            normals[a] += n, normals[b] += n, normals[c] += n;
        }
        for (Vector3& n : normals) n = n.Normalized();
    }
    // Every index names a vertex, and normals and uvs are empty or one per vertex.
    bool IsValid() const {
        if (indices.size() % 3 != 0) return false;
        if (!normals.empty() && normals.size() != positions.size()) return false;
        if (!uvs.empty() && uvs.size() != positions.size()) return false;
        for (uint32_t i : indices)
            if (i >= positions.size()) return false;
        return true;
    }
};

}  // namespace engine
