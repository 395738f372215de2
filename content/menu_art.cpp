#include "content/menu_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "content/level_file.h"
#include "content/surface_looks.h"
#include "engine/atomic_file.h"
#include "engine/content_path.h"
#include "engine/image_decoder.h"
#include "engine/log.h"
#include "engine/statics.h"
#include "engine/texture.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/sprite.h"

namespace content::menu_art {
namespace {

using engine::Color;

constexpr int kLevels = 16;

// One wall colour per level, around the colour wheel, kept light so dirt shows on it.
Color WallTint(int level) {
    const float hue = static_cast<float>((level * 5) % kLevels) / kLevels * 6.0f;
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    const int sector = static_cast<int>(hue) % 6;
    const float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    const float* c = rgb[sector];
    return {0.72f + 0.28f * c[0], 0.72f + 0.28f * c[1], 0.72f + 0.28f * c[2], 1};
}

Color Texel(const engine::Texture2D& t, float u, float v) {
    return t.Sample({u, v}).ToColor();
}

// The scene: sky, a tiled house front under a roof line, a strip of ground; the dirt lies
// over the wall and the ground.
Color PictureTexel(int level, bool clean, float u, float v, const engine::Texture2D& tiles,
                   const engine::Texture2D& dirt, Color dirtColor) {
    const float wallLeft = 0.12f, wallRight = 0.88f, wallTop = 0.8f, ground = 0.24f;
    const bool wall = u > wallLeft && u < wallRight && v > ground && v < wallTop;
    const bool roof =
        u > wallLeft - 0.04f && u < wallRight + 0.04f && v >= wallTop && v < wallTop + 0.07f;
    Color c;
    if (wall)
        c = Texel(tiles, u * 3.0f, v * 1.7f) * WallTint(level);
    else if (roof)
        c = {0.42f, 0.24f, 0.2f, 1};
    else if (v <= ground)
        c = Color::Lerp({0.34f, 0.62f, 0.3f, 1}, {0.44f, 0.72f, 0.36f, 1}, v / ground);
    else
        c = Color::Lerp({0.62f, 0.82f, 0.98f, 1}, {0.3f, 0.56f, 0.92f, 1}, (v - ground) / 0.76f);
    if (!clean && (wall || v <= ground)) {
        // Grime in patches: thick where its grain is, thinner elsewhere.
        const Color shade = Texel(dirt, u * 1.6f, v * 0.9f);
        const Color grime = shade * dirtColor;
        const float cover = std::clamp(0.5f + shade.a * 0.5f, 0.55f, 0.95f);
        c = Color::Lerp(c, grime, cover);
    }
    c.a = 1;
    return c;
}

// Cuts the picture's corners round, with a soft texel at the edge.
float CornerAlpha(float x, float y, float w, float h, float r) {
    const float dx = std::max(std::max(r - x, x - (w - r)), 0.0f);
    const float dy = std::max(std::max(r - y, y - (h - r)), 0.0f);
    return std::clamp(r + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) * 255.0f;
}

// The drawn stand-in: a house front, its wall tinted by the level.
std::vector<engine::Color32> DrawnPicture(int level, bool clean, int w, int h) {
    static const auto tiles = MaterialTexture("tiles");
    const DirtKind& kind = DirtKinds()[static_cast<size_t>(level) % 3];
    const auto dirt = DirtKindTexture(kind.name);
    std::vector<engine::Color32> texels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            texels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                engine::Color32::From(PictureTexel(level, clean, u, v, *tiles, *dirt, kind.color));
        }
    return texels;
}

// A picture file is a few hundred texels a side; anything far larger is not one of ours.
constexpr size_t kMaxPictureBytes = size_t{4} << 20;
constexpr int kMaxPictureSide = 2048;

// The level's own picture, rows bottom first as textures keep them; null when there is none
// or it cannot be read (both logged, unless the level itself does not exist yet).
std::shared_ptr<engine::Texture2D> ReadLevelPicture(int level, bool clean) {
    const std::string name = LevelPictureFile(level, clean);
    const std::string shown = "content/" + name;
    const auto path = engine::ContentPath(name);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        if (std::filesystem::exists(engine::ContentPath(LevelFileName(level)), ec))
            engine::Log::Warning(engine::Str("content: level ", level, " has no picture ", shown,
                                             "; its button shows a drawn one (make the pictures "
                                             "with scripts/level_pictures.sh)"));
        return nullptr;
    }
    std::string why;
    const auto bytes = engine::ReadWholeFile(path, kMaxPictureBytes, &why);
    std::shared_ptr<engine::Texture2D> picture;
    if (bytes)
        picture = engine::DecodeImage(
            std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
            kMaxPictureSide, why);
    if (!picture) {
        engine::Log::Error(engine::Str("content: the picture ", shown, " cannot be used (", why,
                                       "); level ", level, "'s button shows a drawn one"));
        return nullptr;
    }
    const int w = picture->Width(), h = picture->Height();
    std::vector<engine::Color32> texels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::copy_n(picture->Texels() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w), w,
                    texels.begin() + static_cast<ptrdiff_t>(y) * w);
    return std::make_shared<engine::Texture2D>(w, h, std::move(texels));
}

// The level's picture (or a drawn one) with the button's round corners cut out.
std::shared_ptr<engine::Texture2D> MakeLevelPicture(int level, bool clean,
                                                    const std::string& name) {
    std::shared_ptr<engine::Texture2D> texture = ReadLevelPicture(level, clean);
    if (!texture) {
        const int w = static_cast<int>(kLevelPictureSize.x);
        const int h = static_cast<int>(kLevelPictureSize.y);
        texture = std::make_shared<engine::Texture2D>(w, h, DrawnPicture(level, clean, w, h));
    }
    const int w = texture->Width(), h = texture->Height();
    // The corners as round as the button's, whatever size the picture is.
    const float corner = kLevelPictureCorner * static_cast<float>(w) / kLevelPictureSize.x;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color32 c = texture->GetPixel(x, y);
            c.a = static_cast<uint8_t>(
                std::lround(CornerAlpha(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                        static_cast<float>(w), static_cast<float>(h), corner)));
            texture->SetPixel(x, y, c);
        }
    texture->name = name;
    return texture;
}

// An outline drawn once per kind and size.
std::shared_ptr<engine::ui::Sprite> Icon(const std::string& kind, int size,
                                         const std::vector<std::vector<engine::Vector2>>& shape) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<engine::ui::Sprite>> made;
    auto& slot = made[{kind, size}];
    if (!slot) slot = engine::ui::PolygonSprite(size, size, shape);
    return slot;
}

}  // namespace

std::string LevelPictureFile(int level, bool clean) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "level_pictures/level_%02d_%s.png", level,
                  clean ? "clean" : "dirty");
    return buffer;
}

std::shared_ptr<engine::ui::Sprite> LevelPicture(int level, bool clean) {
    static std::map<std::pair<int, bool>, std::shared_ptr<engine::ui::Sprite>> made;
    // Tests and tools point the content folder elsewhere: read the pictures again.
    static const engine::StaticReset staticsReset([] { made.clear(); });
    auto& slot = made[{level, clean}];
    if (slot) return slot;
    const std::string name = "level " + std::to_string(level) + (clean ? " clean" : " dirty");
    slot = std::make_shared<engine::ui::Sprite>();
    slot->name = name;
    // Decoded when the level selection first shows it, not when the main menu is built.
    slot->makeTexture = [level, clean, name] { return MakeLevelPicture(level, clean, name); };
    return slot;
}

std::shared_ptr<engine::ui::Sprite> BackIcon(int size) {
    return Icon("back", size,
                {{{0.62f, 0.9f},
                  {0.74f, 0.78f},
                  {0.46f, 0.5f},
                  {0.74f, 0.22f},
                  {0.62f, 0.1f},
                  {0.22f, 0.5f}}});
}

std::shared_ptr<engine::ui::Sprite> ExitIcon(int size) {
    return Icon("exit", size,
                {{{0.2f, 0.3f}, {0.3f, 0.2f}, {0.8f, 0.7f}, {0.7f, 0.8f}},
                 {{0.7f, 0.2f}, {0.8f, 0.3f}, {0.3f, 0.8f}, {0.2f, 0.7f}}});
}

std::shared_ptr<engine::ui::Sprite> GemIcon(int size) {
    return Icon("gem", size,
                {{{0.5f, 0.06f}, {0.94f, 0.6f}, {0.76f, 0.86f}, {0.24f, 0.86f}, {0.06f, 0.6f}}});
}

}  // namespace content::menu_art
