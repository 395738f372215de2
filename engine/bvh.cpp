/*
 * Sorts a mesh's triangles into a binary tree of axis-aligned boxes and walks that tree to find
 * the closest hit of a ray; two standalone triangle tests sit beside it. Build copies the usable
 * triangles into tris_, with a parallel list of centroids, and Subdivide reorders both in place so
 * that each leaf owns one unbroken range. Raycast only reads nodes_ and tris_, so Build has to
 * finish first, and a tree without nodes reports no hit.
 */
#include "engine/bvh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Twelve slices along an axis leave eleven places to cut between them.
constexpr int kBins = 12;
constexpr uint32_t kLeafSize = 4;
// Taking a node off the stack and pushing its two children adds one waiting entry per level, so
// depth 56 needs at most 57 of the 64 slots.
constexpr int kMaxDepth = 56;  // keeps the fixed traversal stacks safe

// Half the surface area, which is enough because areas are only compared with each other. A box
// still inside out, as an empty Bin is, counts as 0.
float Area(Vector3 mn, Vector3 mx) {
    const Vector3 d = mx - mn;
    if (d.x < 0 || d.y < 0 || d.z < 0) return 0.0f;
    return d.x * d.y + d.y * d.z + d.z * d.x;
}

struct Bin {
    // Starts inside out, so the first point grown into it becomes both corners.
    Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max()};
    Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                -std::numeric_limits<float>::max()};
    uint32_t count = 0;
    // Growing leaves count alone; the binning loop raises it once per triangle, not once per
    // vertex.
    void Grow(Vector3 p) { min = Vector3::Min(min, p), max = Vector3::Max(max, p); }
    void Grow(const Bin& b) { min = Vector3::Min(min, b.min), max = Vector3::Max(max, b.max); }
};

// Entry distance of the ray into the box, or infinity on a miss. Branch-free: `inv` is
// never infinite (see Bvh::Raycast), so a ray parallel to a pair of planes gets a huge
// finite slab that holds it everywhere or nowhere.
inline float SlabTest(Vector3 o, Vector3 inv, Vector3 mn, Vector3 mx, float tMax) {
    // A negative direction swaps which plane is met first, hence the min and max of each pair.
    const float tx1 = (mn.x - o.x) * inv.x, tx2 = (mx.x - o.x) * inv.x;
    float tmin = std::min(tx1, tx2), tmax = std::max(tx1, tx2);
    const float ty1 = (mn.y - o.y) * inv.y, ty2 = (mx.y - o.y) * inv.y;
    tmin = std::max(tmin, std::min(ty1, ty2)), tmax = std::min(tmax, std::max(ty1, ty2));
    const float tz1 = (mn.z - o.z) * inv.z, tz2 = (mx.z - o.z) * inv.z;
    tmin = std::max(tmin, std::min(tz1, tz2)), tmax = std::min(tmax, std::max(tz1, tz2));
    // An origin inside the box gives a negative tmin, returned as 0; a negative tmax means the
    // whole box lies behind.
    if (tmax >= tmin && tmax >= 0.0f && tmin <= tMax) return std::max(tmin, 0.0f);
    return std::numeric_limits<float>::infinity();
}

}  // namespace

// On false the outputs may be partly written, since u and v are stored before their range checks,
// so read them only after true. The weight of a is 1 - u - v, and t has no upper limit here.
bool IntersectTriangle(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, Vector3 c,
                       bool hitBackFaces, float& t, float& u, float& v, bool& backFace) {
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 p = Vector3::Cross(direction, e2);
    const float det = Vector3::Dot(e1, p);
    // det > 0: the ray meets the front face (it runs against Cross(e1, e2)).
    if (det < 1e-12f && (!hitBackFaces || det > -1e-12f)) return false;
    const float inv = 1.0f / det;
    const Vector3 s = origin - a;
    u = Vector3::Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    const Vector3 q = Vector3::Cross(s, e1);
    v = Vector3::Dot(direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    t = Vector3::Dot(e2, q) * inv;
    backFace = det < 0.0f;
    return t >= 0.0f;
}

Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    // Voronoi-region walk (Ericson, Real-Time Collision Detection, 5.1.5).
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // Nearest to edge ab. With a = (0,0,0), b = (2,0,0), c = (0,2,0) and p = (1,-1,0), d1 = 2, d3
    // = -2 and vc = -8, so the result is halfway along, (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // From here p projects inside the face, and va, vb and vc are the weights of a, b and c before
    // scaling to a sum of 1.
    const float denom = va + vb + vc;
    if (std::fabs(denom) < 1e-30f) return a;  // degenerate triangle
    const float inv = 1.0f / denom;
    return a + ab * (vb * inv) + ac * (vc * inv);
}

void Bvh::Build(const Mesh& mesh) {
    nodes_.clear();
    tris_.clear();
    const size_t n = mesh.positions.size();
    std::vector<Vector3> centroids;
    tris_.reserve(mesh.TriangleCount());
    centroids.reserve(mesh.TriangleCount());
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const uint32_t i0 = mesh.indices[3 * t], i1 = mesh.indices[3 * t + 1],
                       i2 = mesh.indices[3 * t + 2];
        if (i0 >= n || i1 >= n || i2 >= n) continue;
        const Vector3 a = mesh.positions[i0], b = mesh.positions[i1], c = mesh.positions[i2];
        // A vertex that is not a finite number would poison every box above it.
        const auto finite = [](Vector3 p) {
            return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        };
        if (!finite(a) || !finite(b) || !finite(c)) continue;
        // The mesh's own triangle number is stored because skipped triangles and later swaps break
        // the link between position and number.
        tris_.push_back({a, b - a, c - a, static_cast<uint32_t>(t)});
        centroids.push_back((a + b + c) / 3.0f);
    }
    if (tris_.empty()) return;
    // Only a starting guess: 100 triangles reserve 51 nodes, and the vector grows if splitting
    // makes more.
    nodes_.reserve(2 * tris_.size() / kLeafSize + 1);
    Node root;
    root.first = 0;
    root.count = static_cast<uint32_t>(tris_.size());
    nodes_.push_back(root);
    // Subdivide weighs a split against the node's own box, so the root must be fitted first.
    Refit(nodes_[0]);
    Subdivide(0, centroids, 0);
    nodes_.shrink_to_fit();
}

// Reads the triangles in the node's range, so first and count must be set and the range already
// partitioned.
void Bvh::Refit(Node& node) const {
    Bin b;
    for (uint32_t i = node.first; i < node.first + node.count; ++i) {
        const Tri& t = tris_[i];
        b.Grow(t.v0), b.Grow(t.v0 + t.e1), b.Grow(t.v0 + t.e2);
    }
    node.min = b.min, node.max = b.max;
}

// Cuts the node's range in two and recurses, or returns early and leaves it a leaf. A leaf can
// therefore hold more than kLeafSize triangles when no cut pays or the depth limit is reached.
void Bvh::Subdivide(uint32_t nodeIndex, std::vector<Vector3>& centroids, int depth) {
    const uint32_t first = nodes_[nodeIndex].first, count = nodes_[nodeIndex].count;
    if (count <= kLeafSize || depth >= kMaxDepth) return;

    // Binned surface-area heuristic over the centroid bounds.
    Bin cb;
    for (uint32_t i = first; i < first + count; ++i) cb.Grow(centroids[i]);
    int bestAxis = -1, bestSplit = 0;
    float bestCost = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = cb.min[axis], hi = cb.max[axis];
        // Centroids that coincide on this axis cannot be told apart, and the scale below would
        // divide by almost zero.
        if (hi - lo < 1e-12f) continue;
        Bin bins[kBins];
        const float scale = kBins / (hi - lo);
        for (uint32_t i = first; i < first + count; ++i) {
            // With lo = 0 and hi = 6 the scale is 2, so 2.6 falls in bin 5; the centroid at hi
            // would give 12 and is held to 11.
            int b = std::min(kBins - 1, static_cast<int>((centroids[i][axis] - lo) * scale));
            const Tri& t = tris_[i];
            bins[b].count++;
            // The centroid picks the bin but all three vertices grow its box, so boxes of
            // neighbouring bins can overlap.
            bins[b].Grow(t.v0), bins[b].Grow(t.v0 + t.e1), bins[b].Grow(t.v0 + t.e2);
        }
        float leftArea[kBins - 1], rightArea[kBins - 1];
        uint32_t leftCount[kBins - 1], rightCount[kBins - 1];
        Bin l, r;
        uint32_t lc = 0, rc = 0;
        // Two sweeps in one loop: entry i on the left covers bins 0 to i, and the same entry on
        // the right covers bins i + 1 to 11.
        for (int i = 0; i < kBins - 1; ++i) {
            lc += bins[i].count;
            leftCount[i] = lc;
            if (bins[i].count) l.Grow(bins[i]);
            leftArea[i] = lc ? Area(l.min, l.max) : 0.0f;
            const int j = kBins - 1 - i;
            rc += bins[j].count;
            rightCount[j - 1] = rc;
            if (bins[j].count) r.Grow(bins[j]);
            rightArea[j - 1] = rc ? Area(r.min, r.max) : 0.0f;
        }
        for (int i = 0; i < kBins - 1; ++i) {
            if (leftCount[i] == 0 || rightCount[i] == 0) continue;
            const float cost = leftCount[i] * leftArea[i] + rightCount[i] * rightArea[i];
            if (cost < bestCost) bestCost = cost, bestAxis = axis, bestSplit = i;
        }
    }
    // This reference is good only until the push_back calls below, which may move the nodes; later
    // writes go through the index.
    const Node& node = nodes_[nodeIndex];
    // Eight triangles in a box of area 10 cost 80; halves of four with area 6 each cost 48, so
    // that cut is taken.
    const float leafCost = static_cast<float>(count) * Area(node.min, node.max);
    if (bestAxis < 0 || bestCost >= leafCost) return;

    const float lo = cb.min[bestAxis];
    // Must match the binning formula above, or triangles would land on a side other than the one
    // they were counted for.
    const float scale = kBins / (cb.max[bestAxis] - lo);
    uint32_t i = first, j = first + count;
    while (i < j) {
        const int b = std::min(kBins - 1, static_cast<int>((centroids[i][bestAxis] - lo) * scale));
        if (b <= bestSplit) {
            ++i;
        } else {
            // i stays put, because the triangle swapped in from the back has not been looked at
            // yet.
            --j;
            std::swap(tris_[i], tris_[j]);
            std::swap(centroids[i], centroids[j]);
        }
    }
    const uint32_t leftCount = i - first;
    // An empty child would have count 0, which marks an inner node, and a walk would read its
    // first as a child index.
    if (leftCount == 0 || leftCount == count) return;

    const uint32_t left = static_cast<uint32_t>(nodes_.size());
    Node l, r;
    l.first = first, l.count = leftCount;
    r.first = i, r.count = count - leftCount;
    Refit(l);
    Refit(r);
    nodes_.push_back(l);
    nodes_.push_back(r);
    // first now changes from a triangle index to the left child's index; the right child must
    // directly follow it.
    nodes_[nodeIndex].first = left;
    nodes_[nodeIndex].count = 0;
    Subdivide(left, centroids, depth + 1);
    Subdivide(left + 1, centroids, depth + 1);
}

Bounds Bvh::RootBounds() const {
    if (nodes_.empty()) return {};
    return Bounds::FromMinMax(nodes_[0].min, nodes_[0].max);
}

// hit is overwritten each time a closer triangle turns up and stays untouched when nothing is met.
bool Bvh::Raycast(Vector3 origin, Vector3 direction, float maxDistance, bool hitBackFaces,
                  BvhHit& hit) const {
    if (nodes_.empty()) return false;
    // A huge finite value rather than infinity for an axis the ray does not move along:
    // a ray lying exactly on a box's face (a camera at x = 0 over a floor split at x = 0)
    // would otherwise meet 0 * infinity, a NaN that misses every box.
    // The same, signed as the ray goes, for a component so small that its reciprocal would
    // overflow to infinity.
    const auto invert = [](float d) {
        if (d == 0.0f) return 1e30f;
        return std::fabs(d) >= 1e-30f ? 1.0f / d : std::copysign(1e30f, d);
    };
    const Vector3 inv{invert(direction.x), invert(direction.y), invert(direction.z)};
    float best = maxDistance;
    bool found = false;
    uint32_t stack[64];
    int top = 0;
    if (SlabTest(origin, inv, nodes_[0].min, nodes_[0].max, best) ==
        std::numeric_limits<float>::infinity())
        return false;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[stack[--top]];
        if (node.count > 0) {
            for (uint32_t i = node.first; i < node.first + node.count; ++i) {
                const Tri& tri = tris_[i];
                // Möller–Trumbore with the stored edges.
                const Vector3 p = Vector3::Cross(direction, tri.e2);
                const float det = Vector3::Dot(tri.e1, p);
                if (det < 1e-12f && (!hitBackFaces || det > -1e-12f)) continue;
                const float invDet = 1.0f / det;
                const Vector3 s = origin - tri.v0;
                const float u = Vector3::Dot(s, p) * invDet;
                if (u < 0.0f || u > 1.0f) continue;
                const Vector3 q = Vector3::Cross(s, tri.e1);
                const float v = Vector3::Dot(direction, q) * invDet;
                if (v < 0.0f || u + v > 1.0f) continue;
                const float t = Vector3::Dot(tri.e2, q) * invDet;
                if (t < 0.0f || t > best) continue;
                // Lowering the limit here is what lets later boxes and triangles be rejected
                // early.
                best = t;
                found = true;
                hit.distance = t, hit.triangle = tri.triangle, hit.u = u, hit.v = v;
                hit.backFace = det < 0.0f;
            }
            continue;
        }
        // Visit the nearer child first; skip children beyond the best hit so far.
        uint32_t a = node.first, b = node.first + 1;
        float ta = SlabTest(origin, inv, nodes_[a].min, nodes_[a].max, best);
        float tb = SlabTest(origin, inv, nodes_[b].min, nodes_[b].max, best);
        if (ta > tb) std::swap(ta, tb), std::swap(a, b);
        // The farther child goes on first so the nearer one is popped next: with entries at 2 and
        // 5, the child at 2 is walked before the other.
        if (tb != std::numeric_limits<float>::infinity() && top < 64) stack[top++] = b;
        if (ta != std::numeric_limits<float>::infinity() && top < 64) stack[top++] = a;
    }
    return found;
}

}  // namespace engine
