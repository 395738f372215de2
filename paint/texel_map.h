// Where every texel of a texture lies on a mesh: the mesh's triangles laid out in texel
// space (from their texture coordinates) with the affine map back to object space, the mask
// of texels inside the mesh's texture-coordinate area, and a triangle tree for brush queries.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/mesh.h"

namespace paint {

// A texel coordinate of a tiling layout brought into 0..size-1.
inline int WrapTexel(int v, int size) {
    v %= size;
    return v < 0 ? v + size : v;
}

// One triangle in texel space. Texel (x, y) has its centre at s = x, t = y, where
// s = u * width - 0.5 and t = v * height - 0.5.
struct TexelTriangle {
    // Edge lines a*s + b*t + c >= 0 inside; len is |(a, b)| so a margin can be given in texels.
    float edgeA[3], edgeB[3], edgeC[3], edgeLen[3], edgeInvA[3];
    float sMin, sMax, tMin, tMax;
    // Object-space position of texel-space point (s, t): origin + s * perS + t * perT.
    engine::Vector3 origin, perS, perT;
    engine::Vector3 boundsMin, boundsMax;  // object space
    bool wraps;  // texture coordinates leave 0..1, so the texture tiles across it
    // Corners snapped to 1/256 texel with the winding sign, for exact edge tests.
    int64_t fixedS[3], fixedT[3];
    int sign;

    // Texel columns [lo, hi] of row t within `margin` texels of the triangle; false if none.
    inline bool RowSpan(float t, float margin, float& lo, float& hi) const;
};

inline bool TexelTriangle::RowSpan(float t, float margin, float& lo, float& hi) const {
    if (t < tMin - margin || t > tMax + margin) return false;
    lo = sMin - margin;
    hi = sMax + margin;
    for (int k = 0; k < 3; ++k) {
        const float rest = edgeB[k] * t + edgeC[k] + margin * edgeLen[k];
        const float a = edgeA[k];
        if (edgeInvA[k] == 0) {
            if (rest < 0) return false;
        } else if (a > 0) {
            lo = std::max(lo, -rest * edgeInvA[k]);
        } else {
            hi = std::min(hi, -rest * edgeInvA[k]);
        }
    }
    return lo <= hi;
}

class TexelMap {
  public:
    // Lays the mesh out on a width x height texture. Triangles without texture-coordinate
    // area (or meshes without texture coordinates) cover no texels.
    TexelMap(const engine::Mesh& mesh, int width, int height);

    // Shared maps per mesh and size: every surface with the same mesh and texture size uses
    // one map. The mesh must not change while it is shared.
    static std::shared_ptr<const TexelMap> Get(const std::shared_ptr<const engine::Mesh>& mesh,
                                               int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // 1 for texels whose centre lies inside a triangle's texture-coordinate area.
    const uint8_t* Area() const { return area_.data(); }
    bool InArea(int x, int y) const { return area_[static_cast<size_t>(y) * width_ + x] != 0; }
    int64_t AreaTexelCount() const { return areaCount_; }
    const std::vector<TexelTriangle>& Triangles() const { return triangles_; }
    // Triangles that share one affine map from texel space to object space (the pieces of
    // a flat, evenly mapped surface) form a patch, so a brush covers each row of it once.
    // A patch of several triangles has no edges of its own: its owners say which texels it has.
    const std::vector<TexelTriangle>& Patches() const { return patches_; }
    uint32_t PatchOf(uint32_t triangle) const { return patchOf_[triangle]; }
    // Which patch each texel belongs to: 0 for none, else patch index + 1, with
    // kBorderBit set for texels just outside the area that take their nearest triangle's
    // position (painted so filtering at island borders never shows dirt, never counted).
    static constexpr uint32_t kBorderBit = 0x80000000u;
    const uint32_t* Owners() const { return owners_.data(); }
    // Some texels lie under more than one triangle (mirrored, stacked or tiling texture
    // coordinates): the owner is then only the first of them. Such a mesh cannot be washed,
    // since one texel would stand for several places.
    bool HasOverlaps() const { return overlapTexels_ > 0; }
    // Texels claimed by a second (or third...) triangle.
    int64_t OverlapTexelCount() const { return overlapTexels_; }
    // The log line for a mesh with overlaps on the named object, which is then not washed.
    std::string OverlapReport(const std::string& objectName) const;
    engine::Vector3 BoundsMin() const { return boundsMin_; }
    engine::Vector3 BoundsMax() const { return boundsMax_; }
    bool Empty() const { return triangles_.empty(); }

    // Appends the triangles whose object-space box meets [mn, mx].
    void Query(engine::Vector3 mn, engine::Vector3 mx, std::vector<uint32_t>& out) const;

  private:
    struct Node {
        engine::Vector3 mn, mx;
        uint32_t first = 0, count = 0;  // leaf when count > 0
        uint32_t left = 0, right = 0;
    };
    uint32_t Build(uint32_t begin, uint32_t end);
    void Rasterise();
    void BuildPatches();

    int width_, height_;
    std::vector<TexelTriangle> triangles_;
    std::vector<uint32_t> order_;  // triangle ids, grouped by tree leaf
    std::vector<Node> nodes_;
    std::vector<uint8_t> area_;
    std::vector<uint32_t> owners_;
    std::vector<TexelTriangle> patches_;
    std::vector<uint32_t> patchOf_;
    int64_t overlapTexels_ = 0;
    int64_t areaCount_ = 0;
    engine::Vector3 boundsMin_, boundsMax_;
};

}  // namespace paint
