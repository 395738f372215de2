// Geometry of UI drawing that needs no GPU: the vertex format and the outline of radial
// fills (timers and pie bars), kept apart from OpenGL so it can be tested.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math.h"

namespace engine::desktop {

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

namespace detail {

inline Vector2 UvAt(const Rect& rect, const Rect& uv, Vector2 p) {
    const float tx = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
    const float ty = rect.height > 0 ? (p.y - rect.y) / rect.height : 0;
    return {uv.x + uv.width * tx, uv.y + uv.height * ty};
}

// Where a ray from `c` (inside or on the rectangle) along angle `deg` leaves the rectangle.
inline Vector2 Exit(const Rect& r, Vector2 c, float deg) {
    const float dx = std::cos(deg * kDeg2Rad), dy = std::sin(deg * kDeg2Rad);
    float t = 1e30f;
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    if (t > 1e29f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace detail

// The outline of a radial fill: a fan around `center` from `startDegrees` through
// `sweepDegrees` (negative: clockwise), clipped to `rect`, appended as triangles with
// texture coordinates mapped from `rect` onto `uv`. Exact: the fan gets a point at every
// corner the sweep passes, so straight edges stay straight.
inline void RadialFill(const Rect& rect, Vector2 center, float start, float sweep, const Rect& uv,
                       Color color, std::vector<UiVertex>& out) {
    if (std::fabs(sweep) < 1e-4f || rect.width <= 0 || rect.height <= 0) return;
    // Angles of the corners seen from the centre, so the fan turns exactly at them.
    std::vector<float> angles{start};
    const Vector2 corners[4] = {
        rect.Min(), {rect.xMax(), rect.yMin()}, rect.Max(), {rect.xMin(), rect.yMax()}};
    for (const Vector2& k : corners) {
        const Vector2 d = k - center;
        if (d.SqrMagnitude() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * kRad2Deg;
        // Bring the corner's angle into the sweep's direction from the start.
        float rel =
            sweep > 0 ? mathf::Repeat(a - start, 360.0f) : -mathf::Repeat(start - a, 360.0f);
        if (std::fabs(rel) > 1e-3f && std::fabs(rel) < std::fabs(sweep) - 1e-3f)
            angles.push_back(start + rel);
    }
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return sweep > 0 ? a < b : a > b; });
    angles.push_back(start + sweep);
    const UiVertex hub{center, detail::UvAt(rect, uv, center), color};
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vector2 p = detail::Exit(rect, center, angles[i]),
                      q = detail::Exit(rect, center, angles[i + 1]);
        out.push_back(hub);
        out.push_back({p, detail::UvAt(rect, uv, p), color});
        out.push_back({q, detail::UvAt(rect, uv, q), color});
    }
}

}  // namespace engine::desktop
