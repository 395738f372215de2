/*
 * Checks rotations, smoothing, ray against box and vector helpers with small tables of inputs and
 * expected results. Angles are in degrees, with pitch about x and yaw about y. Results are mostly
 * compared within a tolerance, since they come out of floating-point trigonometry or repeated
 * steps. The smoothing tests feed position and velocity from one call into the next, because the
 * velocity is state the caller keeps.
 */
#include "engine/math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EulerCase {
    Vector3 euler;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, EulerOfQuaternionRebuildsTheSameRotation) {
    // Compares rotations, not angles, because different triples can describe the same rotation: a
    // pitch beyond 90, for one, may come back as another triple.
    const Quaternion q = Quaternion::Euler(GetParam().euler);
    const Vector3 back = q.EulerAngles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0.0f);
        EXPECT_LT(back[i], 360.0f);
    }
    // A quaternion and its negative are the same rotation, so a dot product near -1 is as good as
    // one near 1.
    EXPECT_GT(std::fabs(Quaternion::Dot(Quaternion::Euler(back), q)), 1.0f - 1e-5f)
        << "euler " << back.x << ", " << back.y << ", " << back.z;
}

// At a pitch of 90 or -90 yaw and roll turn about the same axis and cannot be told apart, so only
// the rebuilt rotation can be checked there. The 720 row covers whole extra turns.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{30, 0, 0}},
                                           EulerCase{{0, 45, 0}}, EulerCase{{0, 0, 60}},
                                           EulerCase{{10, 20, 30}}, EulerCase{{-30, 200, 15}},
                                           EulerCase{{85, 359, 0}}, EulerCase{{-85, -90, 0}},
                                           EulerCase{{90, 30, 0}}, EulerCase{{-90, 120, 0}},
                                           EulerCase{{45, 720, -45}}));

TEST(Euler, PlainAnglesComeBackAsGiven) {
    // Pitch stays well inside 90 either way, where the angles are unique once wrapped into 0 to
    // 360: -10 becomes 350 and 370 becomes 10.
    const struct {
        Vector3 in, out;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 370, 0}, {0, 10, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c.out[i], 1e-2f) << "axis " << i;
    }
}

TEST(Euler, YawTurnsForwardTowardsRightAndPositivePitchLooksDown) {
    EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    const Vector3 pitched = Quaternion::Euler(90, 0, 0) * Vector3::Forward();
    EXPECT_NEAR(pitched.y, -1.0f, 1e-5f);
}

TEST(Slerp, HalfwayBetweenTwoYawsIsTheMiddleYawAndEndsAreExact) {
    const Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 110, 0);
    // Yaw is 10 + 100 * t, so 0.25 gives 35. Values of t outside 0 to 1 are clamped to the ends:
    // -1 gives 10 and 2 gives 110.
    const struct {
        float t, yaw;
    } cases[] = {{0, 10}, {0.25f, 35}, {0.5f, 60}, {1, 110}, {-1, 10}, {2, 110}};
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Slerp(a, b, c.t);
        EXPECT_NEAR(q.EulerAngles().y, c.yaw, 1e-2f) << "t " << c.t;
        // The result must stay of unit length, or it would no longer be a pure rotation.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(Slerp, TakesTheShortWayRound) {
    const Quaternion a = Quaternion::Euler(0, 350, 0), b = Quaternion::Euler(0, 10, 0);
    const Vector3 e = Quaternion::Slerp(a, b, 0.5f).EulerAngles();
    // The short arc from 350 to 10 has its middle at 0, which rounding may report as just under
    // 360. The long way round would give 180.
    EXPECT_TRUE(std::fabs(e.y) < 1e-2f || std::fabs(e.y - 360.0f) < 1e-2f) << e.y;
}

TEST(SmoothDamp, ConvergesWithoutOvershootFromEitherSide) {
    // The rows go up, go down, use a coarse time step and start on the target.
    const struct {
        float from, to, smoothTime, dt;
    } cases[] = {{0, 10, 0.3f, 1 / 60.0f},
                 {10, -5, 0.3f, 1 / 30.0f},
                 {0, 1, 1.0f, 0.1f},
                 {5, 5, 0.3f, 1 / 60.0f}};
    for (const auto& c : cases) {
        float x = c.from, v = 0;
        for (int i = 0; i < 2000; ++i) {
            const float prev = x;
            x = mathf::SmoothDamp(x, c.to, v, c.smoothTime, c.dt);
            // Moves monotonically towards the target and never passes it.
            if (c.to >= c.from) {
                // The slack of 1e-6 allows for rounding only.
                EXPECT_TRUE(x >= prev - 1e-6f && x <= c.to + 1e-6f);
            } else {
                EXPECT_TRUE(x <= prev + 1e-6f && x >= c.to - 1e-6f);
            }
        }
        EXPECT_NEAR(x, c.to, 1e-3f);
    }
}

TEST(SmoothDamp, GetsMostOfTheWayInAboutTheSmoothTime) {
    float x = 0, v = 0;
    // 18 steps of 1/60 s make 0.3 s, exactly the smooth time. By then the value must be past
    // halfway but not yet settled.
    for (int i = 0; i < 18; ++i) x = mathf::SmoothDamp(x, 1, v, 0.3f, 1 / 60.0f);
    EXPECT_GT(x, 0.5f);
    EXPECT_LT(x, 0.95f);
}

TEST(Bounds, RayEntryDistance) {
    // Centre 5 and depth 2 put the box between z = 4 and z = 6, so the ray enters at 4. The ray at
    // y = 3 passes above its top at y = 1, and the last one points away.
    const Bounds box({0, 0, 5}, {2, 2, 2});
    float d = 0;
    ASSERT_TRUE(box.IntersectRay(Ray({0, 0, 0}, {0, 0, 1}), d));
    EXPECT_NEAR(d, 4.0f, 1e-5f);
    EXPECT_FALSE(box.IntersectRay(Ray({0, 3, 0}, {0, 0, 1}), d));
    EXPECT_FALSE(box.IntersectRay(Ray({0, 0, 0}, {0, 0, -1}), d));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SmoothDamp, VectorFollowConvergesAlongTheWayWithoutPassingTheTarget) {
    const struct {
        Vector3 from, to;
        float smoothTime, dt;
    } cases[] = {{{0, 0, 0}, {3, -4, 12}, 0.3f, 1 / 60.0f},
                 {{5, 5, 5}, {-1, 2, 0}, 0.1f, 1 / 30.0f},
                 {{1, 1, 1}, {1, 1, 1}, 0.3f, 1 / 60.0f}};
    for (const auto& c : cases) {
        Vector3 p = c.from, v;
        // The starting distance bounds the whole path: 13 for the first row, from offsets 3, -4
        // and 12. Moving further away than that at some step would be an overshoot.
        const float total = Vector3::Distance(c.from, c.to);
        for (int i = 0; i < 1200; ++i) {
            p = Vector3::SmoothDamp(p, c.to, v, c.smoothTime, c.dt);
            EXPECT_LE(Vector3::Distance(p, c.to), total + 1e-4f);
        }
        EXPECT_LT(Vector3::Distance(p, c.to), 1e-3f);
    }
    // A speed limit caps how far one step goes.
    Vector3 v;
    // A limit of 1 unit per second over a step of 0.1 s allows 0.1 units, however far away the
    // target is.
    const Vector3 p = Vector3::SmoothDamp({0, 0, 0}, {100, 0, 0}, v, 1.0f, 0.1f, 1.0f);
    EXPECT_LE(p.x, 0.1f + 1e-4f);
}

TEST(VectorHelpers, AngleProjectReflect) {
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 3, 0}), 90, 1e-4f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-2, 0, 0}), 180, 1e-3f);
    // The length of the second vector does not matter: projecting on (0, 5, 0) keeps just the y
    // part, 3.
    EXPECT_EQ(Vector3::Project({2, 3, 0}, {0, 5, 0}), (Vector3{0, 3, 0}));
    // Reflection flips the part along the normal, here y from -1 to 1, and keeps the rest.
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, {0, 1, 0}), (Vector3{1, 1, 0}));
}

}  // namespace
}  // namespace engine
