#include "content/washable_points.h"

#include <algorithm>
#include <cmath>

#include "engine/physics.h"
#include "engine/texture.h"
#include "engine/transform.h"
#include "paint/change_counter.h"
#include "paint/paintable_texture.h"
#include "paint/stretched_texture.h"
#include "paint/texel_map.h"

namespace content {

std::vector<WashablePoint> WashablePoints(paint::PaintableTexture& surface, int stride) {
    std::vector<WashablePoint> points;
    const auto& map = surface.Map();
    if (!map || !surface.Current() || stride < 1) return points;
    // What the surface's counter counts: its area without the texels other solids hide.
    auto* counter = surface.GetObject().GetComponent<paint::ChangeCounter>();
    if (counter && counter->GetPaintableTexture() != &surface) counter = nullptr;
    const uint8_t* counted = counter ? counter->CountedArea() : map->Area();
    if (!counted) return points;
    const engine::Matrix4x4 toWorld = surface.GetTransform().LocalToWorldMatrix();
    const uint32_t* owners = map->Owners();
    for (int y = 0; y < map->Height(); y += stride)
        for (int x = 0; x < map->Width(); x += stride) {
            if (!counted[static_cast<size_t>(y) * map->Width() + x]) continue;
            // Inside the area a texel's owner is the patch whose affine map places it.
            const uint32_t owner = owners[static_cast<size_t>(y) * map->Width() + x];
            if (owner == 0 || (owner & paint::TexelMap::kBorderBit)) continue;
            const paint::TexelTriangle& patch = map->Patches()[owner - 1];
            const engine::Vector3 local = patch.origin + patch.perS * static_cast<float>(x) +
                                          patch.perT * static_cast<float>(y);
            // Across the placed texel's two directions, so a stretched surface keeps it square.
            const engine::Vector3 normal =
                engine::Vector3::Cross(toWorld.MultiplyVector(patch.perS),
                                       toWorld.MultiplyVector(patch.perT))
                    .Normalized();
            points.push_back({&surface, x, y, toWorld.MultiplyPoint3x4(local), normal});
        }
    return points;
}

bool IsWashed(const WashablePoint& point) {
    paint::PaintableTexture* surface = point.surface.Get();
    if (!surface || !surface->Current()) return false;
    const auto* counter = surface->GetObject().GetComponent<paint::ChangeCounter>();
    if (!counter) return false;
    const engine::Texture2D& current = *surface->Current();
    // The counter's rule: its reference stretched over the surface, times its colour.
    engine::Color32 want = engine::Color32::From(counter->GetColor());
    if (const auto& reference = counter->GetTexture())
        want = paint::Tint(
            paint::StretchedTexel(reference->Texels(), reference->Width(), reference->Height(),
                                  point.x, point.y, current.Width(), current.Height()),
            want);
    const int distance =
        paint::ChangeCounter::ChannelDistance(current.GetPixel(point.x, point.y), want);
    return distance <= std::floor(static_cast<double>(counter->GetThreshold()) * 255.0);
}

namespace {

bool CentreRayReaches(engine::Vector3 eye, engine::Vector3 aim, engine::Vector3 point,
                      float maxDistance) {
    const engine::Vector3 toAim = aim - eye;
    const float distance = toAim.Magnitude();
    if (distance > maxDistance || distance < 1e-4f) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(engine::Ray(eye, toAim), hit,
                                  std::min(distance + kSprayReach, maxDistance)))
        return false;
    return (hit.point - point).SqrMagnitude() <= kSprayReach * kSprayReach;
}

}  // namespace

std::optional<engine::Vector3> SprayAimFrom(engine::Vector3 eye, const WashablePoint& point,
                                            float maxDistance, bool aimAround) {
    if (CentreRayReaches(eye, point.world, point.world, maxDistance)) return point.world;
    if (!aimAround) return std::nullopt;
    // A texel at the foot of a wall or on the underside of a rim is washed by aiming beside
    // it: the brush reaches it from the ground or the face next to it.
    constexpr float d = kSprayReach * 0.6f;
    for (const engine::Vector3 offset :
         {engine::Vector3{d, 0, 0}, engine::Vector3{-d, 0, 0}, engine::Vector3{0, d, 0},
          engine::Vector3{0, -d, 0}, engine::Vector3{0, 0, d}, engine::Vector3{0, 0, -d}}) {
        const engine::Vector3 aim = point.world + offset;
        if (CentreRayReaches(eye, aim, point.world, maxDistance)) return aim;
    }
    return std::nullopt;
}

}  // namespace content
