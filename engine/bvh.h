// Bounding-volume hierarchy over a mesh's triangles, for ray casts and overlap queries
// that touch only the few triangles near the query instead of the whole mesh.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/mesh.h"

namespace engine {

struct BvhHit {
    float distance = 0;     // along the ray, in units of its direction's length
    uint32_t triangle = 0;  // index into the mesh's triangles (indices / 3)
    float u = 0, v = 0;     // barycentric weights of the triangle's second and third vertex
    bool backFace = false;
};

class Bvh {
  public:
    Bvh() = default;
    explicit Bvh(const Mesh& mesh) { Build(mesh); }

    // Triangles with an index out of range or a vertex that is not finite are left out.
    void Build(const Mesh& mesh);
    bool Empty() const { return nodes_.empty(); }
    size_t TriangleCount() const { return tris_.size(); }
    size_t NodeCount() const { return nodes_.size(); }
    Bounds RootBounds() const;

    // Closest triangle hit by origin + t * direction with 0 <= t <= maxDistance. The
    // direction need not be unit length; t is measured in its units. Back faces count only
    // when asked for.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, bool hitBackFaces,
                 BvhHit& hit) const;

    // Calls fn(triangleIndex, a, b, c) for every triangle whose box touches `box`.
    template <typename Fn>
    void Query(const Bounds& box, Fn&& fn) const {
        if (nodes_.empty()) return;
        const Vector3 qMin = box.Min(), qMax = box.Max();
        uint32_t stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = nodes_[stack[--top]];
            if (n.max.x < qMin.x || n.min.x > qMax.x || n.max.y < qMin.y || n.min.y > qMax.y ||
                n.max.z < qMin.z || n.min.z > qMax.z)
                continue;
            if (n.count > 0) {
                for (uint32_t i = n.first; i < n.first + n.count; ++i) {
                    const Tri& t = tris_[i];
                    const Vector3 b = t.v0 + t.e1, c = t.v0 + t.e2;
                    const Vector3 tMin = Vector3::Min(t.v0, Vector3::Min(b, c));
                    const Vector3 tMax = Vector3::Max(t.v0, Vector3::Max(b, c));
                    if (tMax.x < qMin.x || tMin.x > qMax.x || tMax.y < qMin.y || tMin.y > qMax.y ||
                        tMax.z < qMin.z || tMin.z > qMax.z)
                        continue;
                    fn(t.triangle, t.v0, b, c);
                }
            } else if (top + 2 <= 64) {
                stack[top++] = n.first;
                stack[top++] = n.first + 1;
            }
        }
    }

  private:
    struct Node {
        Vector3 min;
        uint32_t first = 0;  // first triangle (leaf) or left child (inner; right = first + 1)
        Vector3 max;
        uint32_t count = 0;  // triangles in a leaf, 0 for an inner node
    };
    // Stored in leaf order, edges precomputed for the intersection test.
    struct Tri {
        Vector3 v0, e1, e2;
        uint32_t triangle;
    };

    void Subdivide(uint32_t nodeIndex, std::vector<Vector3>& centroids, int depth);
    void Refit(Node& node) const;

    std::vector<Node> nodes_;
    std::vector<Tri> tris_;
};

// Möller–Trumbore ray-triangle test; t in units of the direction's length.
bool IntersectTriangle(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, Vector3 c,
                       bool hitBackFaces, float& t, float& u, float& v, bool& backFace);

// Closest point of triangle (a, b, c) to p.
Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c);

}  // namespace engine
