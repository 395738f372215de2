// Plain white shapes drawn in code for UI images to tint: discs, rings, stars and outlines,
// anti-aliased at their edges (rounded panels are the widget builder's). Each is made once
// per size and shared.
#pragma once

#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

// A filled circle, and a circle outline `thickness` texels wide.
std::shared_ptr<Sprite> DiscSprite(int diameter);
std::shared_ptr<Sprite> RingSprite(int diameter, int thickness);
// A star with `points` tips; the inner corners sit at innerRatio of the tips' radius.
std::shared_ptr<Sprite> StarSprite(int size, int points = 5, float innerRatio = 0.45f);
// The union of polygons whose corners are given in fractions of the picture (0..1, y up).
// Not cached: callers keep what they make.
std::shared_ptr<Sprite> PolygonSprite(int width, int height,
                                      const std::vector<std::vector<Vector2>>& polygons);

}  // namespace engine::ui
