/*
 * Lays out which point of a mesh's surface each texel of its texture shows. The constructor turns
 * every usable mesh triangle into a texel-space triangle with a linear map back to the surface,
 * sorts them into a tree of boxes, merges triangles with the same map into patches and then gives
 * each texel an owner. The order matters: merging needs the mesh bounds taken from the tree's
 * root, and the owners are patch numbers. Query walks the tree for triangles near a box, and Get
 * shares one finished map between callers that ask for the same mesh and size.
 */
#include "paint/texel_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/log.h"

namespace paint {

using engine::Vector2;
using engine::Vector3;

TexelMap::TexelMap(const engine::Mesh& mesh, int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    const size_t vertexCount = mesh.positions.size();
    // Without one texture coordinate per vertex the loop never runs, so the map ends up with no
    // triangles and an area of zero.
    const bool hasUvs = mesh.uvs.size() == vertexCount;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    for (size_t i = 0; hasUvs && i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
        if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
        const uint32_t id[3] = {ia, ib, ic};
        float s[3], t[3];
        bool wraps = false;
        for (int k = 0; k < 3; ++k) {
            const Vector2 uv = mesh.uvs[id[k]];
            if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) wraps = true;
            // The small tolerance keeps coordinates that miss 0 or 1 by rounding from being
            // treated as a repeating layout.
            wraps = wraps || uv.x < -1e-4f || uv.x > 1.0001f || uv.y < -1e-4f || uv.y > 1.0001f;
            // The half texel puts texel centres on whole numbers: with 4 texels across, u = 0.125
            // is the centre of the first texel and gives 0.
            s[k] = uv.x * w - 0.5f;
            t[k] = uv.y * h - 0.5f;
        }
        if (!std::isfinite(s[0] + s[1] + s[2] + t[0] + t[1] + t[2])) continue;
        // Texel-space area; a triangle without any covers no texel.
        const float ds1 = s[1] - s[0], dt1 = t[1] - t[0], ds2 = s[2] - s[0], dt2 = t[2] - t[0];
        // Twice the signed area in texels, negative for clockwise triangles; it is also the
        // divisor of the inverse below, so it must not be near zero.
        const float det = ds1 * dt2 - ds2 * dt1;
        if (std::fabs(det) < 1e-8f) continue;
        // Keep huge tilings bounded: past a few repeats the brush would touch every texel anyway.
        if (std::max({s[0], s[1], s[2]}) - std::min({s[0], s[1], s[2]}) > 8.0f * w ||
            std::max({t[0], t[1], t[2]}) - std::min({t[0], t[1], t[2]}) > 8.0f * h)
            continue;
        TexelTriangle tri{};
        const float sign = det > 0 ? 1.0f : -1.0f;
        for (int k = 0; k < 3; ++k) {
            const int j = (k + 1) % 3;
            // Inside is on the left of each edge for counter-clockwise triangles; flip otherwise.
            const float a = -(t[j] - t[k]) * sign, b = (s[j] - s[k]) * sign;
            tri.edgeA[k] = a;
            tri.edgeB[k] = b;
            // Chosen so that a * s + b * t + c is zero along the edge and positive inside; divided
            // by edgeLen it is the distance from the edge in texels.
            tri.edgeC[k] = -(a * s[k] + b * t[k]);
            tri.edgeLen[k] = std::sqrt(a * a + b * b);
            // An edge running almost along a row has no useful crossing with it, so 0 stands in
            // for a huge or infinite inverse.
            tri.edgeInvA[k] = std::fabs(a) < 1e-9f * tri.edgeLen[k] ? 0.0f : 1.0f / a;
        }
        tri.sMin = std::min({s[0], s[1], s[2]});
        tri.sMax = std::max({s[0], s[1], s[2]});
        tri.tMin = std::min({t[0], t[1], t[2]});
        tri.tMax = std::max({t[0], t[1], t[2]});
        const Vector3 p0 = mesh.positions[ia], e1 = mesh.positions[ib] - p0,
                      e2 = mesh.positions[ic] - p0;
        // [perS perT] = [e1 e2] * inverse([ds1 ds2; dt1 dt2])
        const float inv = 1.0f / det;
        tri.perS = (e1 * dt2 - e2 * dt1) * inv;
        tri.perT = (e2 * ds1 - e1 * ds2) * inv;
        // The surface position extrapolated to texel (0, 0), so any texel's position is origin +
        // perS * s + perT * t.
        tri.origin = p0 - tri.perS * s[0] - tri.perT * t[0];
        tri.boundsMin = Vector3::Min(p0, Vector3::Min(mesh.positions[ib], mesh.positions[ic]));
        tri.boundsMax = Vector3::Max(p0, Vector3::Max(mesh.positions[ib], mesh.positions[ic]));
        tri.wraps = wraps;
        // Corners are also kept as whole 1/256ths of a texel (2.5 becomes 640), so that shared
        // corners round alike and the coverage test has no rounding of its own.
        for (int k = 0; k < 3; ++k) {
            tri.fixedS[k] = std::llround(static_cast<double>(s[k]) * 256.0);
            tri.fixedT[k] = std::llround(static_cast<double>(t[k]) * 256.0);
        }
        const int64_t fixedDet = (tri.fixedS[1] - tri.fixedS[0]) * (tri.fixedT[2] - tri.fixedT[0]) -
                                 (tri.fixedS[2] - tri.fixedS[0]) * (tri.fixedT[1] - tri.fixedT[0]);
        // Rounding can flatten a sliver that passed the float test; it has no inside left and
        // would have no valid sign.
        if (fixedDet == 0) continue;
        tri.sign = fixedDet > 0 ? 1 : -1;
        triangles_.push_back(tri);
    }
    order_.resize(triangles_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    if (!triangles_.empty()) {
        nodes_.reserve(triangles_.size() * 2);
        Build(0, static_cast<uint32_t>(triangles_.size()));
        boundsMin_ = nodes_[0].mn;
        boundsMax_ = nodes_[0].mx;
    }
    BuildPatches();
    Rasterise();
}

// Groups triangles that share one texel-to-surface map, such as the two halves of a flat quad,
// under one patch number. Each patch is a copy of its first triangle whose boxes grow to cover the
// later ones.
void TexelMap::BuildPatches() {
    patchOf_.assign(triangles_.size(), 0);
    patches_.clear();
    const Vector3 size = boundsMax_ - boundsMin_;
    const double extent = std::max({static_cast<double>(size.x), static_cast<double>(size.y),
                                    static_cast<double>(size.z), 1e-6});
    // Maps equal to a ten-thousandth of the surface (per texel for the steps) are one map.
    const double originStep = extent * 1e-4;
    const double texelStep = originStep / std::max(width_, height_);
    std::map<std::array<int64_t, 9>, uint32_t> byMap;
    for (uint32_t ti = 0; ti < triangles_.size(); ++ti) {
        const TexelTriangle& tri = triangles_[ti];
        if (tri.wraps) {
            // Wrapping triangles are never merged, so each keeps its own edges and its repeats.
            patchOf_[ti] = static_cast<uint32_t>(patches_.size());
            patches_.push_back(tri);
            continue;
        }
        // Rounding to whole steps makes nearly equal maps compare equal. The steps for perS and
        // perT are finer because their error is multiplied by the texel position: for an extent of
        // 2 and 1000 texels, originStep is 0.0002 and texelStep 0.0000002.
        std::array<int64_t, 9> key{};
        for (int i = 0; i < 3; ++i) {
            key[i] = std::llround(tri.origin[i] / originStep);
            key[3 + i] = std::llround(tri.perS[i] / texelStep);
            key[6 + i] = std::llround(tri.perT[i] / texelStep);
        }
        auto [it, added] = byMap.try_emplace(key, static_cast<uint32_t>(patches_.size()));
        if (added) {
            patches_.push_back(tri);
        } else {
            TexelTriangle& p = patches_[it->second];
            p.sMin = std::min(p.sMin, tri.sMin), p.sMax = std::max(p.sMax, tri.sMax);
            p.tMin = std::min(p.tMin, tri.tMin), p.tMax = std::max(p.tMax, tri.tMax);
            p.boundsMin = Vector3::Min(p.boundsMin, tri.boundsMin);
            p.boundsMax = Vector3::Max(p.boundsMax, tri.boundsMax);
            // No edges: every row of the patch's box is looked at, the owners decide.
            for (int k = 0; k < 3; ++k)
                p.edgeA[k] = p.edgeB[k] = p.edgeC[k] = p.edgeInvA[k] = 0, p.edgeLen[k] = 1;
        }
        patchOf_[ti] = it->second;
    }
}

// Builds the node for order_[begin, end), which must not be empty, and returns its index; the
// first call makes node 0, the root. Ten triangles split into 5 and 5, then each 5 into leaves of
// 2 and 3. Nodes are reached by index, not by a kept reference, because the recursion appends to
// nodes_.
uint32_t TexelMap::Build(uint32_t begin, uint32_t end) {
    const uint32_t id = static_cast<uint32_t>(nodes_.size());
    nodes_.emplace_back();
    Vector3 mn = triangles_[order_[begin]].boundsMin, mx = triangles_[order_[begin]].boundsMax;
    for (uint32_t i = begin; i < end; ++i) {
        mn = Vector3::Min(mn, triangles_[order_[i]].boundsMin);
        mx = Vector3::Max(mx, triangles_[order_[i]].boundsMax);
    }
    nodes_[id].mn = mn;
    nodes_[id].mx = mx;
    if (end - begin <= 4) {
        nodes_[id].first = begin;
        nodes_[id].count = end - begin;
        return id;
    }
    const Vector3 size = mx - mn;
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    const uint32_t mid = begin + (end - begin) / 2;
    // Only halves the range around the median, without a full sort. Minimum plus maximum is twice
    // the box centre, which orders the same as the centre itself.
    std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                     [&](uint32_t a, uint32_t b) {
                         const auto& ta = triangles_[a];
                         const auto& tb = triangles_[b];
                         return ta.boundsMin[axis] + ta.boundsMax[axis] <
                                tb.boundsMin[axis] + tb.boundsMax[axis];
                     });
    const uint32_t left = Build(begin, mid);
    const uint32_t right = Build(mid, end);
    nodes_[id].left = left;
    nodes_[id].right = right;
    return id;
}

// Appends the indices of triangles whose boxes touch the given box, without clearing `out`. Each
// triangle sits in one leaf, so it is added at most once per call. Only boxes are compared, so a
// triangle found may still miss the region itself.
void TexelMap::Query(Vector3 mn, Vector3 mx, std::vector<uint32_t>& out) const {
    if (nodes_.empty()) return;
    uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    auto overlaps = [&](Vector3 a0, Vector3 a1) {
        return a0.x <= mx.x && a1.x >= mn.x && a0.y <= mx.y && a1.y >= mn.y && a0.z <= mx.z &&
               a1.z >= mn.z;
    };
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        if (!overlaps(n.mn, n.mx)) continue;
        // Build sets a count on leaves only, which is how they are told from inner nodes.
        if (n.count > 0) {
            for (uint32_t i = n.first; i < n.first + n.count; ++i) {
                const TexelTriangle& t = triangles_[order_[i]];
                if (overlaps(t.boundsMin, t.boundsMax)) out.push_back(order_[i]);
            }
        } else if (top + 2 <= 64) {
            stack[top++] = n.left;
            stack[top++] = n.right;
        }
    }
}

// Fills owners_ with 0 for an unused texel, patch number + 1 for a covered one, and the same value
// with kBorderBit for the ring around islands. area_ marks the covered texels alone, so the ring
// is not counted as surface.
void TexelMap::Rasterise() {
    const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    owners_.assign(n, 0);
    area_.assign(n, 0);
    overlapTexels_ = 0;
    // Texel centres exactly on an edge go to one side only (top-left rule), so two
    // triangles sharing an edge never both claim a texel and any double claim is an overlap.
    // Exact in fixed point: the two triangles of a shared edge see exactly opposite values.
    auto inside = [](const TexelTriangle& tri, int x, int y) {
        const int64_t px = static_cast<int64_t>(x) * 256, py = static_cast<int64_t>(y) * 256;
        for (int k = 0; k < 3; ++k) {
            const int j = (k + 1) % 3;
            const int64_t ds = tri.fixedS[j] - tri.fixedS[k], dt = tri.fixedT[j] - tri.fixedT[k];
            const int64_t e = (ds * (py - tri.fixedT[k]) - dt * (px - tri.fixedS[k])) * tri.sign;
            if (e > 0) continue;
            if (e < 0) return false;
            const int64_t a = -dt * tri.sign, b = ds * tri.sign;
            // For corners (0,0), (4,0), (0,4) the edge along x = 0 has a > 0 and keeps its texels,
            // so (0,1) is inside; the edge along y = 0 has a = 0 and b > 0, so (1,0) is left to a
            // neighbour.
            if (!(a > 0 || (a == 0 && b < 0))) return false;
        }
        return true;
    };
    for (uint32_t ti = 0; ti < triangles_.size(); ++ti) {
        const TexelTriangle& tri = triangles_[ti];
        // The float range and row span only propose texels; the exact test below decides.
        const int y0 = static_cast<int>(std::ceil(tri.tMin - 1e-3f));
        const int y1 = static_cast<int>(std::floor(tri.tMax + 1e-3f));
        for (int y = y0; y <= y1; ++y) {
            float lo, hi;
            if (!tri.RowSpan(static_cast<float>(y), 1e-3f, lo, hi)) continue;
            if (!tri.wraps && (y < 0 || y >= height_)) continue;
            const int yy = tri.wraps ? WrapTexel(y, height_) : y;
            int x0 = static_cast<int>(std::ceil(lo)), x1 = static_cast<int>(std::floor(hi));
            if (!tri.wraps) x0 = std::max(x0, 0), x1 = std::min(x1, width_ - 1);
            const size_t row = static_cast<size_t>(yy) * static_cast<size_t>(width_);
            for (int x = x0; x <= x1; ++x) {
                if (!inside(tri, x, y)) continue;
                const int xx = tri.wraps ? WrapTexel(x, width_) : x;
                uint32_t& owner = owners_[row + static_cast<size_t>(xx)];
                if (owner == 0) {
                    owner = patchOf_[ti] + 1;
                    area_[row + static_cast<size_t>(xx)] = 1;
                } else {
                    // The first triangle keeps the texel and each further claim adds one,
                    // including a wrapping triangle landing on its own texels again.
                    ++overlapTexels_;
                }
            }
        }
    }
    // One ring of border texels around every island, each given to a neighbour's triangle.
    std::vector<uint32_t> border(n, 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const size_t i = static_cast<size_t>(y) * width_ + x;
            if (owners_[i] != 0) continue;
            for (int dy = -1; dy <= 1 && !border[i]; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                    const uint32_t o = owners_[static_cast<size_t>(ny) * width_ + nx];
                    if (o != 0) {
                        // The first owned neighbour in scan order wins, starting from the row y -
                        // 1.
                        border[i] = o | kBorderBit;
                        break;
                    }
                }
        }
    for (size_t i = 0; i < n; ++i)
        if (border[i]) owners_[i] = border[i];
    areaCount_ = 0;
    for (uint8_t a : area_) areaCount_ += a;
}

std::string TexelMap::OverlapReport(const std::string& objectName) const {
    return engine::Str("paint: \"", objectName, "\" cannot be washed: ", overlapTexels_,
                       " texels of its ", width_, "x", height_,
                       " texture lie under more than one triangle (its texture layout overlaps "
                       "itself); it is drawn but not painted or counted");
}

// Returns null without a mesh. The cache holds only weak pointers, so it keeps neither meshes nor
// maps alive: a map is shared for as long as some caller holds it and is built again after that.
std::shared_ptr<const TexelMap> TexelMap::Get(const std::shared_ptr<const engine::Mesh>& mesh,
                                              int width, int height) {
    if (!mesh) return nullptr;
    struct Entry {
        std::weak_ptr<const engine::Mesh> mesh;
        std::weak_ptr<const TexelMap> map;
    };
    static std::map<std::tuple<const engine::Mesh*, int, int>, Entry> cache;
    const auto key = std::make_tuple(mesh.get(), width, height);
    auto it = cache.find(key);
    if (it != cache.end()) {
        auto m = it->second.mesh.lock();
        // A new mesh can be given the address of a freed one, so a matching key alone does not
        // prove it is the same mesh.
        if (m == mesh)
            if (auto map = it->second.map.lock()) return map;
    }
    // Drop entries whose mesh or map is gone so the cache stays small.
    for (auto e = cache.begin(); e != cache.end();)
        e = (e->second.mesh.expired() || e->second.map.expired()) ? cache.erase(e) : std::next(e);
    auto map = std::make_shared<const TexelMap>(*mesh, width, height);
    cache[key] = Entry{mesh, map};
    return map;
}

}  // namespace paint
