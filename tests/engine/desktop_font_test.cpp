#include "engine/desktop/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// Built where the desktop library is (it brings the font's path along).
#ifdef WASHER_DEFAULT_FONT

namespace engine::desktop {
namespace {

// A hint text from a damaged level file once laid out every glyph of 50 MB (gigabytes of
// vertices); only a screen's worth is laid out now, and the caller is told it was cut.
TEST(DesktopFontTest, OnlyTheFirstCharactersOfAHugeTextAreLaidOut) {
    const auto font = Font::Load(WASHER_DEFAULT_FONT);
    ASSERT_TRUE(font);
    const TextBox box{0, 0, 700, 60};
    struct Case {
        std::string text;
        size_t glyphs;
        bool truncated;
    };
    const Case cases[] = {
        {std::string(kMaxLaidOutCharacters, 'x'), kMaxLaidOutCharacters, false},
        {std::string(1 << 20, 'x'), kMaxLaidOutCharacters, true},
        // Four bytes a character (shown as '?'): the cut still falls between characters.
        {[] {
             std::string s;
             for (size_t i = 0; i < kMaxLaidOutCharacters + 10; ++i) s += "\xF0\x9F\x98\x80";
             return s;
         }(),
         kMaxLaidOutCharacters, true},
        {"a few words", 11, false},
    };
    for (const Case& c : cases) {
        const TextLayout layout = font->Layout(c.text, 26, box);
        EXPECT_EQ(layout.glyphs.size(), c.glyphs) << c.text.size();
        EXPECT_EQ(layout.truncated, c.truncated) << c.text.size();
    }
    EXPECT_LE(font->LineWidth(std::string(1 << 20, 'x'), 26),
              font->LineWidth(std::string(kMaxLaidOutCharacters, 'x'), 26));
}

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

// Measuring a text at the sizes it is tried at does not bake them, and the sizes a screen
// keeps using keep their atlas however many others come and go: a screen's texts are never
// baked again frame after frame.
TEST(DesktopFontTest, MeasuringBakesNothingAndTheAtlasesInUseStay) {
    std::unique_ptr<Font> font = Font::Load(WASHER_DEFAULT_FONT);
    ASSERT_NE(font, nullptr);
    const std::string text = "Wash the car, the bench, the gnome and everything around them";
    // The size LayoutToFit picks is the largest, from the top a tenth smaller each try, whose
    // full layout fits: as laying out each size in turn finds it.
    for (const float box : {120.0f, 240.0f, 480.0f, 2000.0f}) {
        const TextBox fit{0, 0, box, 40, TextAlignH::Center, TextAlignV::Middle};
        float chosen = 0;
        const TextLayout fitted = font->LayoutToFit(text, 30, 6, fit, &chosen);
        float expected = 30;
        while (expected > 6) {
            const TextLayout l = font->Layout(text, expected, fit);
            if (l.width <= fit.width + 0.5f && l.height <= fit.height + 0.5f) break;
            expected = std::max(6.0f, std::floor(expected * 0.9f));
        }
        EXPECT_FLOAT_EQ(chosen, expected) << box;
        const TextLayout direct = font->Layout(text, chosen, fit);
        EXPECT_FLOAT_EQ(fitted.width, direct.width) << box;
        EXPECT_EQ(fitted.glyphs.size(), direct.glyphs.size()) << box;
        EXPECT_EQ(fitted.atlas, direct.atlas) << box;
    }
    const TextBox box{0, 0, 600, 60};
    const auto kept = font->Layout("Fire", 22, box).atlas;
    for (int size = 30; size < 80; ++size) {
        font->Layout("Fire", static_cast<float>(size), box);
        EXPECT_EQ(font->Layout("Fire", 22, box).atlas, kept) << "after " << size << " px";
    }
}

// A banner or a screen that brings a new size draws the glyphs its texts show, not the
// whole character set, in the frame it arrives; a later text adds its new glyphs beside
// them, and only their rectangles go to the GPU.
TEST(DesktopFontTest, ANewSizeDrawsOnlyTheGlyphsItsTextsShow) {
    std::unique_ptr<Font> font = Font::Load(WASHER_DEFAULT_FONT);
    ASSERT_NE(font, nullptr);
    const TextBox box{0, 0, 600, 60};
    const TextLayout first = font->Layout("AV", 31, box);
    ASSERT_EQ(first.glyphs.size(), 2u);
    Texture2D& atlas = *first.atlas;
    const int side = atlas.Width();
    const auto rectOf = [&](const PlacedGlyph& g) {
        const int x0 = static_cast<int>(std::lround(g.u0 * static_cast<float>(side)));
        const int y0 = static_cast<int>(std::lround(g.v1 * static_cast<float>(side)));
        return TexelRect{x0, y0,
                         static_cast<int>(std::lround(g.u1 * static_cast<float>(side))) - x0,
                         static_cast<int>(std::lround(g.v0 * static_cast<float>(side))) - y0};
    };
    const auto inside = [](const TexelRect& r, int x, int y) {
        return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    };
    const TexelRect a = rectOf(first.glyphs[0]), v = rectOf(first.glyphs[1]);
    size_t drawn = 0, elsewhere = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (atlas.GetPixel(x, y).a > 0)
                ++(inside(a, x, y) || inside(v, x, y) ? drawn : elsewhere);
    EXPECT_GT(drawn, 100u);
    EXPECT_EQ(elsewhere, 0u);
    atlas.TakeChangedRect();  // as the renderer does when it uploads the atlas

    const std::vector<Color32> before(atlas.Texels(), atlas.Texels() + atlas.TexelCount());
    const TextLayout second = font->Layout("WAVE", 31, box);
    EXPECT_EQ(second.atlas, first.atlas);
    EXPECT_EQ(rectOf(second.glyphs[1]), a);
    const TexelRect w = rectOf(second.glyphs[0]), e = rectOf(second.glyphs[3]);
    EXPECT_EQ(atlas.TakeChangedRect(), w.Union(e));
    size_t moved = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (!inside(w, x, y) && !inside(e, x, y) &&
                atlas.GetPixel(x, y).a != before[static_cast<size_t>(y * side + x)].a)
                ++moved;
    EXPECT_EQ(moved, 0u);
    // Laid out again, nothing is drawn and nothing waits for the GPU.
    font->Layout("WAVE", 31, box);
    EXPECT_FALSE(atlas.HasPendingUpload());
}

}  // namespace
}  // namespace engine::desktop

#endif
