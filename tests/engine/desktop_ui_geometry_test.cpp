#include "engine/desktop/ui_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine::desktop {
namespace {

float Area(const std::vector<UiVertex>& v) {
    float sum = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

struct FanCase {
    std::string name;
    Vector2 center;
    float start, sweep;
    float area;  // of the 10 x 10 square at the origin
};

class DesktopRadialFill : public ::testing::TestWithParam<FanCase> {};

TEST_P(DesktopRadialFill, CoversExactlyTheSweptPartOfTheRectangle) {
    const FanCase& c = GetParam();
    std::vector<UiVertex> out;
    RadialFill({0, 0, 10, 10}, c.center, c.start, c.sweep, {0, 0, 1, 1}, Color::White(), out);
    ASSERT_EQ(out.size() % 3, 0u);
    EXPECT_NEAR(Area(out), c.area, 1e-3f);
    for (const UiVertex& v : out) {
        EXPECT_GE(v.position.x, -1e-4f);
        EXPECT_LE(v.position.x, 10 + 1e-4f);
        EXPECT_GE(v.position.y, -1e-4f);
        EXPECT_LE(v.position.y, 10 + 1e-4f);
        // Texture coordinates follow the position across the rectangle.
        EXPECT_NEAR(v.uv.x, v.position.x / 10, 1e-4f);
        EXPECT_NEAR(v.uv.y, v.position.y / 10, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesktopRadialFill,
    ::testing::Values(
        // From the centre: a full turn is the whole square, a quarter from the bottom
        // clockwise is the lower-left quarter (through a corner), either direction.
        FanCase{"full", {5, 5}, -90, -360, 100}, FanCase{"quarterClockwise", {5, 5}, -90, -90, 25},
        FanCase{"quarterCounterClockwise", {5, 5}, -90, 90, 25},
        FanCase{"eighthToACorner", {5, 5}, 90, -45, 12.5f},
        FanCase{"threeQuarters", {5, 5}, 90, -270, 75},
        // From a corner (a quarter-circle timer) and from an edge's middle (a half one).
        FanCase{"cornerHalfway", {0, 0}, 90, -45, 50}, FanCase{"cornerFull", {0, 0}, 90, -90, 100},
        FanCase{"edgeFull", {5, 0}, 180, -180, 100}, FanCase{"edgeEighth", {5, 0}, 180, -45, 12.5f},
        FanCase{"nothing", {5, 5}, 0, 0, 0}),
    [](const ::testing::TestParamInfo<FanCase>& p) { return p.param.name; });

TEST(DesktopRadialFillEdges, AnEmptyRectangleDrawsNothing) {
    std::vector<UiVertex> out;
    RadialFill({0, 0, 0, 10}, {0, 5}, 0, 180, {0, 0, 1, 1}, Color::White(), out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace engine::desktop
