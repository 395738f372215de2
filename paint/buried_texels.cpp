/*
 * Works out which texels of a surface lie hidden inside or against other solids. Solids are first
 * cut down by world bounds, then the triangles near each one are looked up in the mesh's own space
 * and their texels walked row by row within the solid's footprint. What passes these filters is
 * placed in the world and put to the collider tests. The marks gather in one array shared by the
 * solids, so a texel already marked is not tested again.
 */
#include "paint/buried_texels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace paint {

using engine::Bounds;
using engine::Matrix4x4;
using engine::Vector3;

namespace {

// The rectangle of texel space over which the triangle's plane runs under `box` (in the
// surface's own space): the box's corners taken along the plane's normal onto it.
bool Footprint(const TexelTriangle& tri, const Bounds& box, float& sLo, float& sHi, float& tLo,
               float& tHi) {
    const Vector3 normal = Vector3::Cross(tri.perS, tri.perT);
    const float d = normal.SqrMagnitude();
    // A triangle with no area has no plane to project onto; the negated test turns away NaN too.
    if (!(d > 0) || !std::isfinite(d)) return false;
    // The dual of (perS, perT, normal): s and t of a point are its dot products with these.
    const Vector3 dualS = Vector3::Cross(tri.perT, normal) / d;
    // With perS (0.1, 0, 0) and perT (0, 0.1, 0), dualS is (10, 0, 0), so a corner 0.5 along x
    // from the origin has s = 5; its height off the plane drops out.
    const Vector3 dualT = Vector3::Cross(normal, tri.perS) / d;
    const Vector3 mn = box.Min(), mx = box.Max();
    sLo = tLo = std::numeric_limits<float>::max();
    sHi = tHi = std::numeric_limits<float>::lowest();
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p =
            Vector3{corner & 1 ? mx.x : mn.x, corner & 2 ? mx.y : mn.y, corner & 4 ? mx.z : mn.z} -
            tri.origin;
        const float s = Vector3::Dot(p, dualS), t = Vector3::Dot(p, dualT);
        sLo = std::min(sLo, s), sHi = std::max(sHi, s);
        tLo = std::min(tLo, t), tHi = std::max(tHi, t);
    }
    return std::isfinite(sLo + sHi + tLo + tHi);
}

// The front must have unit length for the offsets to be metres. Take a face 3 mm above the texel:
// the point at 1 mm is still outside that solid, but the ray, starting 1 mm behind, meets the face
// after 4 of its 6 mm.
bool Hides(const engine::Collider& solid, const engine::Collider::Placement& at, Vector3 point,
           Vector3 front) {
    if (solid.ContainsAt(point + front * kBuriedProbe, at)) return true;
    // A face turned towards the texel, lying on it: a raycast sees only such faces.
    engine::RaycastHit hit;
    return solid.RaycastAt(engine::Ray(point - front * kBuriedProbe, front), hit,
                           kBuriedProbe + kPressedGap, at);
}

}  // namespace

std::vector<uint8_t> FindBuriedTexels(const TexelMap& map, const Matrix4x4& toWorld,
                                      const std::vector<const engine::Collider*>& solids) {
    std::vector<uint8_t> buried;
    if (map.Empty() || solids.empty()) return buried;
    const Matrix4x4 toLocal = toWorld.Inverse();
    const Bounds surface =
        engine::TransformBounds(toWorld, Bounds::FromMinMax(map.BoundsMin(), map.BoundsMax()));
    // A mirroring placement turns the faces' fronts over.
    const Vector3 axisX = toWorld.MultiplyVector(Vector3::Right()),
                  axisY = toWorld.MultiplyVector(Vector3::Up()),
                  axisZ = toWorld.MultiplyVector(Vector3::Forward());
    const float handedness = Vector3::Dot(Vector3::Cross(axisX, axisY), axisZ) < 0 ? -1.0f : 1.0f;
    const int w = map.Width(), h = map.Height();
    const uint8_t* area = map.Area();
    const uint32_t* owners = map.Owners();
    std::vector<uint32_t> triangles;
    for (const engine::Collider* solid : solids) {
        if (!solid) continue;
        Bounds reach = solid->WorldBounds();
        reach.Expand(2.0f * (kBuriedProbe + kPressedGap));
        if (!reach.Intersects(surface)) continue;
        // Where the solid stands, once for all the texels it is tested against.
        const engine::Collider::Placement at = solid->Place();
        const Bounds local = engine::TransformBounds(toLocal, reach);
        triangles.clear();
        map.Query(local.Min(), local.Max(), triangles);
        for (const uint32_t ti : triangles) {
            const TexelTriangle& tri = map.Triangles()[ti];
            const uint32_t owner = map.PatchOf(ti) + 1;
            Vector3 front =
                Vector3::Cross(toWorld.MultiplyVector(tri.perS), toWorld.MultiplyVector(tri.perT)) *
                (static_cast<float>(tri.sign) * handedness);
            if (!(front.SqrMagnitude() > 0)) continue;
            front = front.Normalized();
            float sLo, sHi, tLo, tHi;
            if (!Footprint(tri, local, sLo, sHi, tLo, tHi)) continue;
            // Texels sit at whole s and t, so limits 2.3 and 5.8 give rows 3 to 5, and limits with
            // no whole number between them give an empty loop. The slack keeps a row right on the
            // triangle's edge from being lost to rounding.
            const int y0 = static_cast<int>(std::ceil(std::max(tLo, tri.tMin - 1e-3f)));
            const int y1 = static_cast<int>(std::floor(std::min(tHi, tri.tMax + 1e-3f)));
            for (int y = y0; y <= y1; ++y) {
                float lo, hi;
                if (!tri.RowSpan(static_cast<float>(y), 1e-3f, lo, hi)) continue;
                if (!tri.wraps && (y < 0 || y >= h)) continue;
                const int yy = tri.wraps ? WrapTexel(y, h) : y;
                int x0 = static_cast<int>(std::ceil(std::max(lo, sLo)));
                int x1 = static_cast<int>(std::floor(std::min(hi, sHi)));
                if (!tri.wraps) x0 = std::max(x0, 0), x1 = std::min(x1, w - 1);
                for (int x = x0; x <= x1; ++x) {
                    const int xx = tri.wraps ? WrapTexel(x, w) : x;
                    const size_t i =
                        static_cast<size_t>(yy) * static_cast<size_t>(w) + static_cast<size_t>(xx);
                    // Texels of this piece of the surface only, each placed by its own map.
                    if (!area[i] || owners[i] != owner || (!buried.empty() && buried[i])) continue;
                    // Takes the unwrapped x and y: the triangle's map runs on past the texture's
                    // edge, and the wrapped ones would land on another place.
                    const Vector3 point =
                        toWorld.MultiplyPoint3x4(tri.origin + tri.perS * static_cast<float>(x) +
                                                 tri.perT * static_cast<float>(y));
                    // The local box encloses a turned box and can take in more than reach, so the
                    // point is checked again in the world before the collider tests.
                    if (!reach.Contains(point) || !Hides(*solid, at, point, front)) continue;
                    if (buried.empty()) buried.assign(static_cast<size_t>(w) * h, 0);
                    buried[i] = 1;
                }
            }
        }
    }
    return buried;
}

}  // namespace paint
