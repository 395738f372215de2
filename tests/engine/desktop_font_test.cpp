#include "engine/desktop/font.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace engine::desktop

#endif
