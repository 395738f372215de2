// The points of a level's surfaces that count toward the cleaned percentage: counted texels
// at a stride with where each lies in the world, whether the counters take it as washed yet,
// and whether a spray from an eye can reach it. The autoplay bot aims at them; tests check
// every level can be washed from where the player walks.
#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace paint {
class PaintableTexture;
}

namespace content {

struct WashablePoint {
    engine::Ref<paint::PaintableTexture> surface;
    int x = 0, y = 0;        // the texel
    engine::Vector3 world;   // where it lies, for the surface's pose when taken
    engine::Vector3 normal;  // across the surface there, unit (which of its two sides is left open)
};

// A spray paints a brush around the point the centre ray meets, on whatever surfaces lie
// within it: a texel is reached when the ray's first hit is this close to it. The smallest
// brush the nozzles give is a little wider.
inline constexpr float kSprayReach = 0.2f;

// The surface's counted texels every `stride` texels across and down (a live, prepared
// surface; none otherwise): those its counter counts, so none another solid hides.
std::vector<WashablePoint> WashablePoints(paint::PaintableTexture& surface, int stride = 1);
// By the rule of the surface's own change counter: its texel is within the counter's
// threshold of the reference. False for a surface without a counter or texture.
bool IsWashed(const WashablePoint& point);
// Where to aim from `eye` so that the centre ray meets the scene first within kSprayReach of
// the point, no farther than maxDistance from the eye (the washer's reach): the point itself
// when that works, else (with aimAround) one of a few spots just beside it. Nullopt when
// none works from here.
std::optional<engine::Vector3> SprayAimFrom(engine::Vector3 eye, const WashablePoint& point,
                                            float maxDistance, bool aimAround = false);
inline bool CanSprayFrom(engine::Vector3 eye, const WashablePoint& point, float maxDistance) {
    return SprayAimFrom(eye, point, maxDistance).has_value();
}

}  // namespace content
