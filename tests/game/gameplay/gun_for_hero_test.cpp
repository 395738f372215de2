// The gun each hero carries into a level, by the hero's index in the catalogue.
#include "game/gameplay/gun_for_hero.h"

#include <gtest/gtest.h>

namespace {

TEST(GunForHeroTest, FollowsTheHeroTable) {
    struct Case {
        int hero, gun;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2},  {4, 1}, {5, 2},
                 {6, 1}, {7, 2}, {9, 2}, {10, 2}, {42, 2}};
    for (const Case& c : cases) EXPECT_EQ(game::GunForHero(c.hero), c.gun) << "hero " << c.hero;
}

}  // namespace
