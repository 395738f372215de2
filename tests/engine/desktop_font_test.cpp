// Text laid out with the game's font: a text that would wrap out of its box is shrunk until
// it fits, and a short one keeps its size.
#include "engine/desktop/font.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::desktop {
namespace {

TEST(DesktopFontTest, ALongHintShrinksIntoItsBannerAndAShortOneKeepsItsSize) {
    std::unique_ptr<Font> font = Font::Load(WASHER_DEFAULT_FONT);
    ASSERT_NE(font, nullptr);
    // The hint's box on a 1280 x 720 window.
    const TextBox box{0, 0, 453, 33, TextAlignH::Center, TextAlignV::Middle};
    const char* longHint =
        "Wash the whole front of the house: the walls, both windows, the door and the steps "
        "up to it, then the path to the gate";
    const TextLayout wrapped = font->Layout(longHint, 17.3f, box);
    EXPECT_GT(wrapped.height, box.height);  // what overflowed the banner

    float size = 0;
    const TextLayout fitted = font->LayoutToFit(longHint, 17.3f, 6, box, &size);
    EXPECT_LT(size, 17.3f);
    EXPECT_LE(fitted.height, box.height + 0.5f);
    EXPECT_LE(fitted.width, box.width + 0.5f);
    for (const PlacedGlyph& g : fitted.glyphs) {
        EXPECT_GE(g.y0, box.y - 1);
        EXPECT_LE(g.y1, box.y + box.height + 1);
    }

    font->LayoutToFit("Wash the garden wall", 17.3f, 6, box, &size);
    EXPECT_FLOAT_EQ(size, 17.3f);

    // Nothing fits in a sliver: the smallest size, laid out all the same.
    const TextLayout tiny = font->LayoutToFit(longHint, 17.3f, 6, {0, 0, 40, 4}, &size);
    EXPECT_FLOAT_EQ(size, 6);
    EXPECT_FALSE(tiny.glyphs.empty());
}

}  // namespace
}  // namespace engine::desktop
