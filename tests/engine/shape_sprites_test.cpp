// Shapes drawn in code for the UI: opaque inside, clear outside, a soft edge, made once.
#include "engine/ui/shape_sprites.h"

#include <gtest/gtest.h>

#include "engine/texture.h"

namespace {

uint8_t Alpha(engine::ui::Sprite& s, int x, int y) {
    return s.Texture()->GetPixel(x, y).a;
}

TEST(ShapeSpritesTest, ShapesAreOpaqueInsideClearOutsideAndSoftAtTheEdge) {
    const auto disc = engine::ui::DiscSprite(64);
    EXPECT_EQ(Alpha(*disc, 32, 32), 255);
    EXPECT_EQ(Alpha(*disc, 1, 1), 0);
    bool soft = false;  // some texel on the rim is neither clear nor opaque
    for (int x = 0; x < 64; ++x) soft |= Alpha(*disc, x, 32) > 0 && Alpha(*disc, x, 32) < 255;
    EXPECT_TRUE(soft);

    const auto ring = engine::ui::RingSprite(64, 8);
    EXPECT_EQ(Alpha(*ring, 32, 32), 0);  // hollow
    EXPECT_EQ(Alpha(*ring, 32, 60), 255);

    const auto star = engine::ui::StarSprite(64);
    EXPECT_EQ(Alpha(*star, 32, 32), 255);
    EXPECT_EQ(Alpha(*star, 32, 56), 255);  // the top tip
    EXPECT_EQ(Alpha(*star, 2, 62), 0);
}

TEST(ShapeSpritesTest, TheSameShapeIsMadeOnceAndPolygonsJoin) {
    EXPECT_EQ(engine::ui::DiscSprite(40), engine::ui::DiscSprite(40));
    EXPECT_NE(engine::ui::RingSprite(40, 6), engine::ui::RingSprite(40, 8));
    // Two squares, bottom-left and top-right: a checker of two.
    const auto two = engine::ui::PolygonSprite(40, 40,
                                               {{{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}},
                                                {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0.5f, 1}}});
    EXPECT_EQ(Alpha(*two, 10, 10), 255);
    EXPECT_EQ(Alpha(*two, 30, 30), 255);
    EXPECT_EQ(Alpha(*two, 30, 10), 0);
    EXPECT_EQ(Alpha(*two, 10, 30), 0);
}

}  // namespace
