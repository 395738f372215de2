/*
 * Checks which Environment is in force as objects and components go on and off, and that the sun's
 * direction is always usable. Current() is shared by the whole engine, so the first test is one
 * sequence in which each step relies on the state left by the last.
 */
#include "engine/environment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class EnvironmentTest : public testing_support::WorldTest {
  protected:
    // Adding the component to an active object is enough to make it current.
    Environment* Make(const std::string& name, Object* parent = nullptr) {
        return world().CreateObject(name, parent)->AddComponent<Environment>();
    }
};

TEST_F(EnvironmentTest, TheLastEnabledOneIsTheScenesUntilItGoes) {
    EXPECT_EQ(Environment::Current(), nullptr);
    Environment* scene = Make("Environment");
    EXPECT_EQ(Environment::Current(), scene);

    // A level's own look comes into force when its object is switched on...
    Object* level = world().CreateObject("Level 2");
    // Switched off before the component is added, so the new look does not displace the scene's.
    level->SetActive(false);
    Environment* levelLook = Make("Level Look", level);
    EXPECT_EQ(Environment::Current(), scene);
    level->SetActive(true);
    EXPECT_EQ(Environment::Current(), levelLook);

    // ...and the scene's is back when it is switched off, disabled or destroyed.
    level->SetActive(false);
    EXPECT_EQ(Environment::Current(), scene);
    level->SetActive(true);
    levelLook->SetEnabled(false);
    EXPECT_EQ(Environment::Current(), scene);
    levelLook->SetEnabled(true);
    EXPECT_EQ(Environment::Current(), levelLook);
    // The look must give way at once, not only after the next Step().
    world().Destroy(level);
    EXPECT_EQ(Environment::Current(), scene);
    Step();
    EXPECT_EQ(Environment::Current(), scene);

    // Enabled again, an older one takes over once more.
    scene->SetEnabled(false);
    EXPECT_EQ(Environment::Current(), nullptr);
    scene->SetEnabled(true);
    EXPECT_EQ(Environment::Current(), scene);
}

TEST(EnvironmentSettingsTest, SunDirectionIsUnitLengthAndStraightDownWhenUnusable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Vector3 given, expected;
    } cases[] = {
        {{0, -2, 0}, {0, -1, 0}},
        {{3, -4, 0}, {0.6f, -0.8f, 0}},
        {{0, 0, 0}, {0, -1, 0}},
        {{nan, -1, 0}, {0, -1, 0}},
        {{std::numeric_limits<float>::infinity(), -1, 0}, {0, -1, 0}},
    };
    // (3, -4, 0) has length 5, giving (0.6, -0.8, 0). One NaN or infinite component discards the
    // whole vector, since dividing by such a length gives no direction.
    for (const auto& c : cases) {
        EnvironmentSettings s;
        s.sunDirection = c.given;
        EXPECT_EQ(s.SunDirection(), c.expected) << c.given.x << " " << c.given.y;
    }
}

}  // namespace
}  // namespace engine
