// Where the sun's shadow map looks: straight along the sunlight, orthographic, over a square
// around the play area. The square moves in whole shadow-map texels only, so shadow edges
// stand still while the player walks and turns. Free of OpenGL so it can be tested alone.
#pragma once

#include <cmath>

#include "engine/math.h"

namespace engine::desktop {

struct ShadowFrame {
    Matrix4x4 worldToLight;    // x and y across the sunlight, z along it; metres
    Matrix4x4 viewProjection;  // world to the shadow map's clip space
    Vector2 centre;            // of the square, in light-space x and y (snapped)
    float halfSize = 0;        // half the square's side, metres
    float texelSize = 0;       // metres per shadow-map texel
};

// Light space for sunlight travelling along `direction` (unit length): z along the light,
// x and y across it, y as close to world up as the light allows.
inline Matrix4x4 WorldToLight(Vector3 direction) {
    const Vector3 f = direction;
    const Vector3 reference = std::fabs(f.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    const Vector3 r = Vector3::Cross(reference, f).Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    Matrix4x4 m;
    for (int c = 0; c < 3; ++c) {
        m.At(0, c) = r[c];
        m.At(1, c) = u[c];
        m.At(2, c) = f[c];
    }
    return m;
}

// The square of side 2 * halfSize around `around` (world space), seen by a map of
// `resolution` texels a side, taking in light-space depths from depthNear to depthFar.
inline ShadowFrame FitShadowFrame(Vector3 direction, Vector3 around, float halfSize, int resolution,
                                  float depthNear, float depthFar) {
    ShadowFrame frame;
    frame.worldToLight = WorldToLight(direction);
    frame.halfSize = halfSize;
    frame.texelSize = 2.0f * halfSize / static_cast<float>(resolution > 0 ? resolution : 1);
    const Vector3 p = frame.worldToLight.MultiplyPoint3x4(around);
    const float t = frame.texelSize;
    frame.centre = {std::floor(p.x / t) * t, std::floor(p.y / t) * t};
    if (!(depthFar > depthNear)) depthFar = depthNear + 1.0f;
    const Matrix4x4 projection =
        Matrix4x4::Ortho(frame.centre.x - halfSize, frame.centre.x + halfSize,
                         frame.centre.y - halfSize, frame.centre.y + halfSize, depthNear, depthFar);
    frame.viewProjection = projection * frame.worldToLight;
    return frame;
}

}  // namespace engine::desktop
