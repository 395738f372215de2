/*
 * Makes white sprites whose shape lies in the alpha channel, each described by a function giving
 * the distance to its edge. Discs, rings and stars go through a cache keyed by name, while polygon
 * pictures are built anew on each call. Building a sprite only stores a closure; the distance
 * function runs once per texel when Sprite::Texture first needs the picture. The distance
 * functions therefore own copies of what they use, since they outlive the call that made them.
 */
#include "engine/ui/shape_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/texture.h"

namespace engine::ui {
namespace {

// Every shape is a signed distance in texels (negative inside); the edge gets one texel of
// coverage ramp, which is what keeps it smooth when the canvas scales it. The texels are
// worked out when the sprite is first shown: menus build many a run never opens.
std::shared_ptr<Sprite> FromDistance(const std::string& name, int width, int height,
                                     std::function<float(Vector2)> distance) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    sprite->makeTexture = [name, width, height, distance = std::move(distance)] {
        std::vector<Color32> texels(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Sampled at the texel's centre, hence the half.
                const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // Distance 0 gives coverage 0.5 (alpha 128), -0.5 or less gives full alpha and 0.5
                // or more gives none.
                const float coverage = mathf::Clamp01(0.5f - distance(p));
                texels[static_cast<size_t>(y) * static_cast<size_t>(width) +
                       static_cast<size_t>(x)] = {
                    255, 255, 255, static_cast<uint8_t>(std::lround(coverage * 255.0f))};
            }
        auto texture = std::make_shared<Texture2D>(width, height, std::move(texels));
        texture->name = name;
        return texture;
    };
    return sprite;
}

// Made once per name: menus ask for the same few sizes again and again.
std::shared_ptr<Sprite> Cached(const std::string& name, int width, int height,
                               std::function<float(Vector2)> distance) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    // The name is the whole key: on a hit the size and distance function are ignored. Whatever
    // changes the shape must be part of the name, or two shapes would share one picture.
    std::shared_ptr<Sprite>& slot = cache[name];
    if (!slot) slot = FromDistance(name, width, height, std::move(distance));
    return slot;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len = ab.SqrMagnitude();
    // len is the squared length, which makes t the fraction along the segment. For a (0, 0), b
    // (10, 0) and p (13, 4), 130 / 100 clamps to 1, so the distance is taken from b and is 5. A
    // segment of no length falls back to a.
    const float t = len > 0 ? mathf::Clamp01(Vector2::Dot(p - a, ab) / len) : 0.0f;
    return (p - (a + ab * t)).Magnitude();
}

float PolygonDistance(Vector2 p, const std::vector<Vector2>& corners) {
    // Too few corners to enclose anything: the huge distance leaves the texels clear and never
    // wins the minimum in a union.
    if (corners.size() < 3) return 1e9f;
    float nearest = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is included.
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vector2 a = corners[i], b = corners[j];
        nearest = std::min(nearest, SegmentDistance(p, a, b));
        // Even-odd test: each edge crossed to the right of p flips inside. The first condition
        // rejects horizontal edges, so the division never meets a zero, and counts a corner shared
        // by two edges consistently.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

}  // namespace

std::shared_ptr<Sprite> DiscSprite(int diameter) {
    const float r = static_cast<float>(diameter) * 0.5f;
    return Cached("disc " + std::to_string(diameter), diameter, diameter, [=](Vector2 p) {
        return (p - Vector2{r, r}).Magnitude() - r;
    });
}

std::shared_ptr<Sprite> RingSprite(int diameter, int thickness) {
    const float r = static_cast<float>(diameter) * 0.5f;
    const float half = static_cast<float>(thickness) * 0.5f;
    return Cached("ring " + std::to_string(diameter) + " t" + std::to_string(thickness), diameter,
                  diameter, [=](Vector2 p) {
                      // Measured from the middle line of the band. Diameter 100 and thickness 10
                      // put that line at radius 45, so the band runs from 40 to 50.
                      return std::abs((p - Vector2{r, r}).Magnitude() - (r - half)) - half;
                  });
}

std::shared_ptr<Sprite> StarSprite(int size, int points, float innerRatio) {
    // Keeps the angle step below from dividing by zero; the name uses the raised count too.
    points = std::max(points, 2);
    const float r = static_cast<float>(size) * 0.5f;
    std::vector<Vector2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // The first tip points straight up.
        const float angle = kPi * 0.5f + static_cast<float>(i) * kPi / static_cast<float>(points);
        // Even corners are tips, odd ones the notches between them. Pulling each in by a texel
        // leaves room for the soft edge: size 64 with ratio 0.45 gives radii 31 and 13.4.
        const float reach = (i % 2 == 0 ? r : r * innerRatio) - 1.0f;
        corners.push_back({r + std::cos(angle) * reach, r + std::sin(angle) * reach});
    }
    return Cached("star " + std::to_string(size) + " p" + std::to_string(points) + " i" +
                      std::to_string(innerRatio),
                  size, size, [corners](Vector2 p) { return PolygonDistance(p, corners); });
}

std::shared_ptr<Sprite> PolygonSprite(int width, int height,
                                      const std::vector<std::vector<Vector2>>& polygons) {
    // Scaled to texels before measuring, so the edge ramp is one texel wide even when width and
    // height differ.
    std::vector<std::vector<Vector2>> scaled = polygons;
    for (auto& polygon : scaled)
        for (Vector2& c : polygon)
            c = {c.x * static_cast<float>(width), c.y * static_cast<float>(height)};
    return FromDistance("polygon", width, height, [scaled = std::move(scaled)](Vector2 p) {
        float d = 1e9f;
        // The smallest distance forms the union, so overlapping polygons stay filled, whereas one
        // polygon crossing itself can leave holes by the even-odd test. An empty list gives a
        // clear picture.
        for (const auto& polygon : scaled) d = std::min(d, PolygonDistance(p, polygon));
        return d;
    });
}

}  // namespace engine::ui
