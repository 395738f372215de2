#include "engine/desktop/font.h"

#include "engine/desktop/utf8.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/atomic_file.h"
#include "engine/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace engine::desktop {

struct FontInfoHolder {
    stbtt_fontinfo info;
};

namespace {

// Latin-1 plus the punctuation game texts use (dashes, quotes, bullet, ellipsis, euro).
struct Range {
    int first, count;
};
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x2010, 24}, {0x20AC, 1}};
constexpr int kMinSize = 6, kMaxSize = 160;
constexpr size_t kMaxFontBytes = size_t{32} << 20;
constexpr size_t kMaxAtlases = 16;

// The characters of text that are laid out: at most kMaxLaidOutCharacters, decoded from no
// more bytes than those can take, so a huge text costs no more than a long one.
std::vector<uint32_t> LaidOutCharacters(std::string_view text, bool* truncated = nullptr) {
    const std::string_view head = text.substr(0, 4 * kMaxLaidOutCharacters);
    std::vector<uint32_t> cps = DecodeUtf8(head);
    const bool cut = head.size() < text.size() || cps.size() > kMaxLaidOutCharacters;
    if (cps.size() > kMaxLaidOutCharacters) cps.resize(kMaxLaidOutCharacters);
    if (truncated) *truncated = cut;
    return cps;
}

}  // namespace

struct Font::Atlas {
    std::shared_ptr<Texture2D> texture;  // none when only measuring
    std::unordered_map<uint32_t, stbtt_packedchar> glyphs;
    uint64_t lastUse = 0;
    float scale = 1;  // font units to pixels
    float ascent = 0, descent = 0, lineGap = 0;

    // Every glyph's place in the texture is found when the atlas is made; a glyph is drawn
    // there the first time a text uses it. A new size (a banner arriving, a screen opening)
    // then costs the few glyphs its texts show, not the whole character set, within its frame.
    const stbtt_fontinfo* info = nullptr;
    float pixelSize = 0;
    unsigned oversample = 1;
    std::vector<unsigned char> coverage;  // side x side, what stb draws into
    stbtt_pack_context pack{};
    bool packing = false;                             // `pack` holds stb's state, ended with us
    std::unordered_map<uint32_t, stbrp_rect> places;  // not drawn yet

    Atlas() = default;
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    ~Atlas() {
        if (packing) stbtt_PackEnd(&pack);
    }

    // The character's glyph, else '?'; null when the font has neither.
    const stbtt_packedchar* Glyph(uint32_t cp) {
        if (const stbtt_packedchar* g = Drawn(cp)) return g;
        return Drawn('?');
    }

  private:
    const stbtt_packedchar* Drawn(uint32_t cp) {
        if (auto it = glyphs.find(cp); it != glyphs.end()) return &it->second;
        auto place = places.find(cp);
        if (place == places.end()) return nullptr;
        stbtt_packedchar& pc = glyphs[cp];
        stbtt_pack_range range{};
        range.font_size = STBTT_POINT_SIZE(pixelSize);
        range.first_unicode_codepoint_in_range = static_cast<int>(cp);
        range.num_chars = 1;
        range.chardata_for_range = &pc;
        range.h_oversample = static_cast<unsigned char>(oversample);
        range.v_oversample = 1;
        stbtt_PackFontRangesRenderIntoRects(&pack, info, &range, 1, &place->second);
        places.erase(place);
        // Only the glyph's own rectangle changes, and only that goes to the GPU.
        const int side = texture->Width();
        Color32* texels = texture->MutableTexels();
        for (int y = pc.y0; y < pc.y1; ++y)
            for (int x = pc.x0; x < pc.x1; ++x) {
                const size_t i =
                    static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x);
                texels[i].a = coverage[i];
            }
        texture->MarkChanged({pc.x0, pc.y0, pc.x1 - pc.x0, pc.y1 - pc.y0});
        return &pc;
    }
};

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::string why;
    const auto bytes = ReadWholeFile(path, kMaxFontBytes, &why);
    if (!bytes) {
        Log::Error(Str("desktop: cannot read the font ", path, " (", why, ")"));
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->data_.assign(bytes->begin(), bytes->end());
    font->info_ = std::make_unique<FontInfoHolder>();
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info_->info, font->data_.data(), offset)) {
        Log::Error(Str("desktop: ", path, " is not a TrueType font"));
        return nullptr;
    }
    return font;
}

Font::~Font() = default;

Font::Atlas& Font::MetricsFor(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    if (auto it = atlases_.find(pixelSize); it != atlases_.end()) return *it->second;
    auto& slot = metrics_[pixelSize];
    if (slot) return *slot;
    // The advances stb would give the packed glyphs (scale times the font's advance), without
    // rasterising a single one.
    slot = std::make_unique<Atlas>();
    SetLineMetrics(*slot, pixelSize);
    const stbtt_fontinfo& info = info_->info;
    for (const Range& r : kRanges)
        for (int cp = r.first; cp < r.first + r.count; ++cp) {
            const int glyph = stbtt_FindGlyphIndex(&info, cp);
            if (glyph == 0) continue;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
            stbtt_packedchar pc{};
            pc.xadvance = slot->scale * static_cast<float>(advance);
            slot->glyphs[static_cast<uint32_t>(cp)] = pc;
        }
    return *slot;
}

void Font::SetLineMetrics(Atlas& atlas, int pixelSize) const {
    const stbtt_fontinfo& info = info_->info;
    atlas.scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas.ascent = static_cast<float>(ascent) * atlas.scale;
    atlas.descent = static_cast<float>(descent) * atlas.scale;
    atlas.lineGap = static_cast<float>(gap) * atlas.scale;
}

Font::Atlas& Font::AtlasFor(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    auto it = atlases_.find(pixelSize);
    if (it != atlases_.end()) {
        it->second->lastUse = ++uses_;
        return *it->second;
    }
    // Resizing the window asks for ever new sizes: the atlas used longest ago goes rather than
    // grow without end (texts laid out with it keep it alive until they are laid out again).
    // Never all of them at once: the screen's texts would all be baked again, frame after frame.
    if (atlases_.size() >= kMaxAtlases)
        atlases_.erase(std::min_element(
            atlases_.begin(), atlases_.end(),
            [](const auto& a, const auto& b) { return a.second->lastUse < b.second->lastUse; }));

    auto atlas = std::make_unique<Atlas>();
    const stbtt_fontinfo& info = info_->info;
    SetLineMetrics(*atlas, pixelSize);
    atlas->lastUse = ++uses_;
    atlas->info = &info;
    atlas->pixelSize = static_cast<float>(pixelSize);
    // Small sizes are oversampled sideways, which keeps them crisp when placed at fractions.
    atlas->oversample = pixelSize < 40 ? 2 : 1;

    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    size_t glyphCount = 0;
    for (const Range& r : kRanges) {
        packed.emplace_back(static_cast<size_t>(r.count));
        glyphCount += static_cast<size_t>(r.count);
    }
    std::vector<stbrp_rect> rects(glyphCount);
    int side = 256;
    for (;; side *= 2) {
        atlas->coverage.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        ranges.clear();
        for (size_t i = 0; i < std::size(kRanges); ++i) {
            stbtt_pack_range r{};
            r.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
            r.first_unicode_codepoint_in_range = kRanges[i].first;
            r.num_chars = kRanges[i].count;
            r.chardata_for_range = packed[i].data();
            ranges.push_back(r);
        }
        if (atlas->packing) stbtt_PackEnd(&atlas->pack);
        atlas->packing =
            stbtt_PackBegin(&atlas->pack, atlas->coverage.data(), side, side, 0, 1, nullptr) != 0;
        if (!atlas->packing) break;
        stbtt_PackSetOversampling(&atlas->pack, atlas->oversample, 1);
        // Where every glyph goes is found before any is drawn: a side too small for them
        // all costs no drawing (a title's size tries three).
        const int n = stbtt_PackFontRangesGatherRects(
            &atlas->pack, &info, ranges.data(), static_cast<int>(ranges.size()), rects.data());
        stbtt_PackFontRangesPackRects(&atlas->pack, rects.data(), n);
        const bool fits = std::all_of(rects.begin(), rects.begin() + n,
                                      [](const stbrp_rect& r) { return r.was_packed != 0; });
        if (fits || side >= 4096) break;
    }
    atlas->texture = std::make_shared<Texture2D>(
        side, side,
        std::vector<Color32>(static_cast<size_t>(side) * static_cast<size_t>(side),
                             Color32{255, 255, 255, 0}));
    atlas->texture->name = Str("font atlas ", pixelSize, " px");
    size_t k = 0;
    for (const Range& r : kRanges)
        for (int cp = r.first; cp < r.first + r.count; ++cp, ++k)
            // Characters the font lacks fall back to '?' when laid out.
            if (rects[k].was_packed && stbtt_FindGlyphIndex(&info, cp) != 0)
                atlas->places[static_cast<uint32_t>(cp)] = rects[k];
    metrics_.erase(pixelSize);
    auto& slot = atlases_[pixelSize];
    slot = std::move(atlas);
    return *slot;
}

float Font::LineWidth(std::string_view text, float pixelSize) {
    Atlas& a = MetricsFor(static_cast<int>(std::lround(pixelSize)));
    float w = 0;
    for (uint32_t cp : LaidOutCharacters(text))
        if (const stbtt_packedchar* g = a.Glyph(cp)) w += g->xadvance;
    return w;
}

TextLayout Font::LayoutToFit(std::string_view text, float pixelSize, float minPixelSize,
                             const TextBox& box, float* chosenSize) {
    const float smallest = std::max(1.0f, std::min(minPixelSize, pixelSize));
    float size = std::max(pixelSize, smallest);
    // A tenth smaller each try: a handful of sizes even for a long text, measured without
    // baking their glyphs; only the size chosen gets an atlas.
    while (true) {
        const TextLayout measured = Layout(text, size, box, true);
        const bool fits =
            measured.width <= box.width + 0.5f && measured.height <= box.height + 0.5f;
        if (fits || size <= smallest) {
            if (chosenSize) *chosenSize = size;
            return Layout(text, size, box);
        }
        size = std::max(smallest, std::floor(size * 0.9f));
    }
}

TextLayout Font::Layout(std::string_view text, float pixelSize, const TextBox& box) {
    return Layout(text, pixelSize, box, false);
}

TextLayout Font::Layout(std::string_view text, float pixelSize, const TextBox& box,
                        bool measureOnly) {
    const int size = static_cast<int>(std::lround(pixelSize));
    Atlas& a = measureOnly ? MetricsFor(size) : AtlasFor(size);
    TextLayout out;
    out.atlas = a.texture;
    const std::vector<uint32_t> cps = LaidOutCharacters(text, &out.truncated);
    auto advance = [&](uint32_t cp) {
        const stbtt_packedchar* g = a.Glyph(cp);
        return g ? g->xadvance : 0.0f;
    };

    // Break into lines: at newlines, and (when wrapping) before the word that would overflow.
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    size_t lineStart = 0, lastSpace = SIZE_MAX;
    float width = 0, widthAtSpace = 0;
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            lines.push_back({lineStart, i, width});
            lineStart = i + 1;
            lastSpace = SIZE_MAX;
            width = 0;
            continue;
        }
        const float adv = advance(cps[i]);
        if (cps[i] == ' ') {
            lastSpace = i;
            widthAtSpace = width;
        }
        if (box.wrap && box.width > 0 && width + adv > box.width && i > lineStart &&
            cps[i] != ' ') {
            if (lastSpace != SIZE_MAX) {
                lines.push_back({lineStart, lastSpace, widthAtSpace});
                lineStart = lastSpace + 1;
                width = 0;
                for (size_t k = lineStart; k < i; ++k) width += advance(cps[k]);
            } else {
                lines.push_back({lineStart, i, width});
                lineStart = i;
                width = 0;
            }
            lastSpace = SIZE_MAX;
        }
        width += adv;
    }

    const float lineHeight = (a.ascent - a.descent + a.lineGap) * box.lineSpacing;
    const float blockHeight =
        lineHeight * static_cast<float>(lines.size()) - a.lineGap * box.lineSpacing;
    out.height = blockHeight;
    const float top = box.y + box.height;
    float firstBaseline = top - a.ascent;
    if (box.alignV == TextAlignV::Middle) firstBaseline -= (box.height - blockHeight) * 0.5f;
    if (box.alignV == TextAlignV::Bottom) firstBaseline -= box.height - blockHeight;

    if (measureOnly) {
        for (const Line& line : lines) out.width = std::max(out.width, line.width);
        return out;
    }
    out.glyphs.reserve(cps.size());
    const float atlasSize = static_cast<float>(a.texture->Width());
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        out.width = std::max(out.width, line.width);
        float x = box.x;
        if (box.alignH == TextAlignH::Center) x += (box.width - line.width) * 0.5f;
        if (box.alignH == TextAlignH::Right) x += box.width - line.width;
        const float baseline = firstBaseline - lineHeight * static_cast<float>(n);
        float penX = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const stbtt_packedchar* g = a.Glyph(cps[i]);
            if (!g) continue;
            // stb places glyphs with y growing downwards from the baseline.
            const float x0 = penX + g->xoff, x1 = penX + g->xoff2;
            penX += g->xadvance;
            if (x1 > x0)
                out.glyphs.push_back({x + x0, baseline - g->yoff2, x + x1, baseline - g->yoff,
                                      g->x0 / atlasSize, g->y1 / atlasSize, g->x1 / atlasSize,
                                      g->y0 / atlasSize});
        }
    }
    return out;
}

}  // namespace engine::desktop
