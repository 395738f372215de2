#include "engine/desktop/shadow_frame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::desktop {
namespace {

Vector3 Clip(const ShadowFrame& f, Vector3 world) {
    return f.viewProjection.MultiplyPoint(world);
}

TEST(DesktopShadowFrame, LightSpaceLooksAlongTheSunWithUpKeptUp) {
    const Vector3 cases[] = {Vector3{0.45f, -0.75f, 0.5f}.Normalized(),
                             {0, -1, 0},
                             Vector3{-1, -0.1f, 0}.Normalized(),
                             Vector3{0, -1, 0.001f}.Normalized()};
    for (const Vector3 sun : cases) {
        const Matrix4x4 m = WorldToLight(sun);
        EXPECT_EQ(m.MultiplyVector(sun), Vector3(0, 0, 1));
        // An orthonormal basis: lengths and angles survive.
        const Vector3 a{1, 2, 3}, b{-2, 0.5f, 1};
        EXPECT_NEAR(m.MultiplyVector(a).Magnitude(), a.Magnitude(), 1e-4f);
        EXPECT_NEAR(Vector3::Dot(m.MultiplyVector(a), m.MultiplyVector(b)), Vector3::Dot(a, b),
                    1e-4f);
    }
    // A slanting sun keeps the map's up on the world's up side.
    EXPECT_GT(WorldToLight(Vector3{1, -1, 0}.Normalized()).MultiplyVector({0, 1, 0}).y, 0);
}

TEST(DesktopShadowFrame, TheSquareCoversThePlayAreaAndTheCastersDepths) {
    const Vector3 sun = Vector3{0.45f, -0.75f, 0.5f}.Normalized();
    const Vector3 eye{3, 1.7f, -2};
    const ShadowFrame f = FitShadowFrame(sun, eye, 10, 1024, -30, 30);
    EXPECT_NEAR(f.texelSize, 20.0f / 1024.0f, 1e-6f);
    const Matrix4x4 toLight = WorldToLight(sun);
    const Vector3 l = toLight.MultiplyPoint3x4(eye);
    // Points across the square, just inside its edges, land inside the map.
    for (float dx : {-9.9f, 0.0f, 9.9f})
        for (float dy : {-9.9f, 0.0f, 9.9f}) {
            const Vector3 c = Clip(f, toLight.Inverse().MultiplyPoint3x4({l.x + dx, l.y + dy, 0}));
            EXPECT_LE(std::fabs(c.x), 1.0f);
            EXPECT_LE(std::fabs(c.y), 1.0f);
        }
    // Depth runs from the near end (towards the sun) to the far end.
    EXPECT_NEAR(Clip(f, eye - sun * (l.z + 30)).z, -1.0f, 1e-4f);
    EXPECT_NEAR(Clip(f, eye + sun * (30 - l.z)).z, 1.0f, 1e-4f);
}

TEST(DesktopShadowFrame, ShadowEdgesStandStillWhileTheSquareMoves) {
    const Vector3 sun = Vector3{0.3f, -0.8f, 0.52f}.Normalized();
    const int resolution = 1024;
    const ShadowFrame a = FitShadowFrame(sun, {1.0f, 0, 2.0f}, 18, resolution, -40, 40);
    // Wherever the square moves to, a fixed point in the world lands on the same spot
    // within a texel: the map's texel grid is fixed in the world.
    const Vector3 corner{4.3f, 0.6f, 5.1f};
    for (const Vector3 move : {Vector3{0.004f, 0, 0}, Vector3{0.37f, 0, -1.2f}, Vector3{5, 1, 3}}) {
        const ShadowFrame b =
            FitShadowFrame(sun, Vector3{1.0f, 0, 2.0f} + move, 18, resolution, -40, 40);
        auto texel = [&](const ShadowFrame& f) {
            const Vector3 c = Clip(f, corner);
            return Vector2{(c.x * 0.5f + 0.5f) * resolution, (c.y * 0.5f + 0.5f) * resolution};
        };
        const Vector2 ta = texel(a), tb = texel(b);
        const float fx = (tb.x - ta.x) - std::round(tb.x - ta.x);
        const float fy = (tb.y - ta.y) - std::round(tb.y - ta.y);
        EXPECT_NEAR(fx, 0, 2e-3f) << move.x;
        EXPECT_NEAR(fy, 0, 2e-3f) << move.x;
    }
}

}  // namespace
}  // namespace engine::desktop
