// TrueType text for the UI: glyphs are baked with stb_truetype into an atlas per pixel size
// (kept as an ordinary texture), and text is laid out in lines with wrapping and alignment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine::desktop {

// One glyph placed on screen: pixel rectangle (y up) and its texture coordinates.
struct PlacedGlyph {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// No screen shows more characters than this in one text; a longer one (a damaged data file)
// is cut here rather than laid out glyph by glyph.
inline constexpr size_t kMaxLaidOutCharacters = 4096;

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::shared_ptr<Texture2D> atlas;
    float width = 0, height = 0;  // of the laid-out block
    bool truncated = false;       // the text had more than kMaxLaidOutCharacters
};

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextBox {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, y up; (x, y) is the bottom-left
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool operator==(const TextBox&) const = default;
};

class Font {
  public:
    // Loads a .ttf file; null (with a log line) when it cannot be read or parsed.
    static std::unique_ptr<Font> Load(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Lays `text` (UTF-8) out in the box at `pixelSize`; characters the font lacks show as '?'.
    // Only the first kMaxLaidOutCharacters characters are laid out.
    TextLayout Layout(std::string_view text, float pixelSize, const TextBox& box);
    // The largest size from `pixelSize` down to `minPixelSize` whose layout fits the box
    // (the smallest when none does), and that layout.
    TextLayout LayoutToFit(std::string_view text, float pixelSize, float minPixelSize,
                           const TextBox& box, float* chosenSize = nullptr);
    // Width of one line of text at `pixelSize`, without wrapping.
    float LineWidth(std::string_view text, float pixelSize);

  private:
    struct Atlas;
    Font() = default;
    // Baked glyphs at that size (at most kMaxAtlases sizes are kept, the least used go).
    Atlas& AtlasFor(int pixelSize);
    // Advances and line metrics only, for measuring: the baked atlas when there is one.
    Atlas& MetricsFor(int pixelSize);
    void SetLineMetrics(Atlas& atlas, int pixelSize) const;
    TextLayout Layout(std::string_view text, float pixelSize, const TextBox& box, bool measureOnly);

    std::vector<unsigned char> data_;
    std::unique_ptr<struct FontInfoHolder> info_;
    std::map<int, std::unique_ptr<Atlas>> atlases_, metrics_;
    uint64_t uses_ = 0;  // atlas look-ups so far: when each atlas was last used
};

}  // namespace engine::desktop
