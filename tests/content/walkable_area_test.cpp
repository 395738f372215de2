// Where the body can stand and walk: the grid the autoplay bot walks and the reach test
// looks from. Built over plain colliders: a wall with a gap, a kerb and a stage.
#include "content/walkable_area.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/collider.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::Vector3;

class WalkableAreaTest : public testing_support::WorldTest {
  protected:
    void Box(const std::string& name, Vector3 centre, Vector3 size, int layer = 0) {
        engine::Object* o = world().CreateObject(name);
        o->GetTransform().SetPosition(centre);
        o->SetLayer(layer);
        o->AddComponent<engine::BoxCollider>(size);
    }
    // A 20 x 20 m yard around the origin, its ground's top at y = 0.
    content::WalkableArea Yard() {
        const engine::Bounds extent({0, 0, 0}, {20, 4, 20});
        return content::WalkableArea::Build(extent, content::WalkingBody{}, {0, 0, -6});
    }
    bool Reached(const content::WalkableArea& area, Vector3 at) {
        const int cell = area.NearestReached(at);
        const Vector3 feet = area.Feet(cell);
        return cell >= 0 && std::abs(feet.x - at.x) < 0.5f && std::abs(feet.z - at.z) < 0.5f;
    }
};

TEST_F(WalkableAreaTest, WallsStopTheBodyAndAGapInThemLetsItThrough) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // Across the yard at z = 0, but for a 4 m gap at its east end.
    Box("Wall", {-2, 1.5f, 0}, {16, 3, 0.4f});
    // The level's edge: an invisible wall on the layer the aim ignores still stops the body.
    Box("Edge", {0, 15, 8}, {20, 30, 0.4f}, engine::kIgnoreRaycastLayer);
    const content::WalkableArea area = Yard();
    EXPECT_TRUE(Reached(area, {-4, 0, 4}));   // behind the wall, by the gap
    EXPECT_FALSE(Reached(area, {-4, 0, 9}));  // beyond the edge
    // The way there goes through the gap, never through the wall.
    const auto path = area.Path(area.NearestReached({-4, 0, -4}), area.NearestReached({-4, 0, 4}));
    ASSERT_FALSE(path.empty());
    bool throughTheGap = false;
    for (const Vector3& feet : path) {
        EXPECT_FALSE(std::abs(feet.z) < 0.4f && feet.x < 6) << feet.x << ", " << feet.z;
        throughTheGap |= std::abs(feet.z) < 0.5f && feet.x > 6;
    }
    EXPECT_TRUE(throughTheGap);
}

TEST_F(WalkableAreaTest, TheBodyClimbsAKerbButNotAStageAndStandsWhereTheGroundIs) {
    Box("Ground", {0, -0.5f, 0}, {12, 1, 20});  // ends at x = 6: nothing to stand on beyond
    Box("Kerb", {-4, 0.1f, 4}, {3, 0.2f, 3});
    Box("Stage", {4, 0.5f, 4}, {3, 1, 3});
    const content::WalkableArea area = Yard();
    ASSERT_TRUE(Reached(area, {-4, 0, 4}));
    EXPECT_NEAR(area.Feet(area.NearestReached({-4, 0, 4})).y, 0.2f, 1e-3f);
    EXPECT_FALSE(Reached(area, {4, 1, 4}));
    EXPECT_FALSE(Reached(area, {8, 0, 0}));
    EXPECT_NEAR(area.Eye(area.NearestReached({0, 0, 0})).y, content::WalkingBody{}.eyeHeight,
                1e-3f);
}

}  // namespace
