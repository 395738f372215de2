/*
 * Fills textures texel by texel from plain arithmetic. The dirt, water and wet patch draw on a
 * seeded integer hash, which becomes single-texel noise and then smooth noise blended over a grid;
 * the crosshair marks and the glint come from distances to the middle of the sheet instead. Shapes
 * are worked out in floats and turned into bytes by one clamping helper, so a sum may overshoot 1
 * without wrapping. No state is kept between calls, so the same arguments give the same texels.
 */
#include "content/generated_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace content {

namespace {

// Small integer hash: the same texel always gets the same value.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    // The products wrap modulo 2^32, which is defined for unsigned integers; signed ones would
    // make the overflow undefined. x and y have different multipliers, so the pattern is not
    // mirrored along the diagonal.
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Noise keeps just the low 16 bits, so this last fold is what lets the high half count.
    return h ^ (h >> 16);
}

// Maps the low 16 bits of the hash to 0..1 with both ends included: 0 gives 0 and 0xFFFF gives 1.
float Noise(int x, int y, uint32_t seed) {
    return static_cast<float>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) &
                              0xFFFF) /
           65535.0f;
}

// Value noise on a grid of `cell` texels, smoothly interpolated.
float Smooth(int x, int y, int cell, uint32_t seed) {
    // Expects x and y of 0 or more and a cell of at least 1. With cell 4, x = 5 lies in grid
    // column 1, a quarter of the way to column 2.
    const int cx = x / cell, cy = y / cell;
    const float fx = static_cast<float>(x % cell) / static_cast<float>(cell);
    const float fy = static_cast<float>(y % cell) / static_cast<float>(cell);
    // The easing curve is flat at both ends, so neighbouring cells meet without a crease: 0.25
    // becomes 0.15625, while 0.5 stays 0.5.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Noise(cx, cy, seed), b = Noise(cx + 1, cy, seed);
    const float c = Noise(cx, cy + 1, seed), d = Noise(cx + 1, cy + 1, seed);
    // Blends along x on the cell's two rows, then between the rows along y. The result stays
    // within the four corner values, so within 0..1.
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Clamps before rounding, as a value past 1 would otherwise wrap round to a dark byte. 0.5 gives
// 127.5, which rounds up to 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

std::shared_ptr<engine::Texture2D> MakeCleanTexture(int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size, engine::Color32{0, 0, 0, 0});
    texture->name = "Clean";
    return texture;
}

// The blotches shrink as the variant grows: at size 128 the grid cells are 21, 16 and 12 texels
// for variants 0, 1 and 2.
std::shared_ptr<engine::Texture2D> MakeDirtTexture(int variant, int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    texture->name = "Dirt " + std::to_string(variant + 1);
    // Gives each variant its own noise, 1000 for the first and 8919 for the second; the grain
    // below uses seed + 1 so that it does not follow the blotches.
    const uint32_t seed = 1000u + static_cast<uint32_t>(variant) * 7919u;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // A full coat everywhere, thicker in blotches: never near enough the clean mask
            // for a counter to take it for washed.
            const float blotch = Smooth(x, y, std::max(2, size / (6 + 2 * variant)), seed);
            const float grain = Noise(x, y, seed + 1) * 0.15f;
            // Runs from 0.8 to 1, so bytes 204 to 255. The inner min caps blotch plus grain, which
            // can reach 1.15.
            const uint8_t coat = Byte(0.8f + 0.2f * std::min(1.0f, blotch + grain));
            texture->SetPixel(x, y, {coat, coat, coat, coat});
        }
    return texture;
}

std::shared_ptr<engine::Texture2D> MakeWaterTexture(int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    texture->name = "Water";
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            // Streaks: smooth noise across u, stretched far along v.
            const float streak = Smooth(x * 8, y, std::max(2, size / 2), 77);
            // Dividing y by 8 holds each fine value for eight rows, which draws it out into short
            // streaks too.
            const float fine = Noise(x, y / 8, 78) * 0.25f;
            // Ranges from 0.35 to 1.25; Byte cuts off what is still above 1 after the fade.
            const float body = 0.35f + 0.65f * streak + fine;
            // Fades the alpha from nearly full at the first row to about 0.45 at the last.
            const float breakUp = 1.0f - 0.55f * v;
            texture->SetPixel(x, y,
                              {Byte(0.9f + 0.1f * streak), Byte(0.95f + 0.05f * streak), 255,
                               Byte(body * breakUp)});
        }
    return texture;
}

std::shared_ptr<engine::Texture2D> MakeRingTexture(int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size, engine::Color32{0, 0, 0, 0});
    texture->name = "Crosshair Ring";
    const float centre = static_cast<float>(size) * 0.5f;
    // Sizes are shares of half the sheet, so the ring scales with it: at size 64 the radius is
    // 24.96 and the outline ends near 29.8, inside the edge at 32.
    const float radius = centre * 0.78f, half = centre * 0.09f;  // ring line, half its width
    const float rim = centre * 0.06f;                            // dark outline either side
    const float dot = centre * 0.1f;
    // Coverage of a band with soft one-texel edges.
    auto band = [](float d, float halfWidth) {
        // Full up to half a texel inside the edge and zero from half a texel outside it; exactly
        // on the edge it gives 0.5.
        return std::clamp(halfWidth + 0.5f - d, 0.0f, 1.0f);
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float white = std::max(band(std::fabs(r - radius), half), band(r, dot));
            const float dark =
                std::max(band(std::fabs(r - radius), half + rim), band(r, dot + rim)) * 0.6f;
            // White over a translucent dark outline, so the ring reads on sky and dirt alike.
            const float alpha = white + dark * (1 - white);
            // Stores the colour undiluted by alpha, for blending that multiplies by alpha later.
            // White 0.5 over dark 0.6 gives alpha 0.8 and grey 0.625. The test avoids 0 / 0 on
            // clear texels.
            const float grey = alpha > 0 ? white / alpha : 0;
            texture->SetPixel(x, y, {Byte(grey), Byte(grey), Byte(grey), Byte(alpha)});
        }
    return texture;
}

std::shared_ptr<engine::Texture2D> MakeFanMarksTexture(bool across, int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size, engine::Color32{0, 0, 0, 0});
    texture->name = across ? "Fan Marks Across" : "Fan Marks Upright";
    const float centre = static_cast<float>(size) * 0.5f;
    // Along the sheet from just outside the ring to the edge; a bar's half width across it.
    const float from = centre * 0.84f, to = centre * 0.98f, half = centre * 0.07f;
    const float rim = centre * 0.05f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Folding both offsets to positive values lets one rectangle stand for both bars.
            const float dx = std::fabs(static_cast<float>(x) + 0.5f - centre);
            const float dy = std::fabs(static_cast<float>(y) + 0.5f - centre);
            const float along = across ? dx : dy, side = across ? dy : dx;
            // Distance outside the bar's rectangle (0 inside).
            const float out = std::hypot(std::max(0.0f, std::max(from - along, along - to)),
                                         std::max(0.0f, side - half));
            const float white = std::clamp(0.5f - out, 0.0f, 1.0f);
            const float dark = std::clamp(rim + 0.5f - out, 0.0f, 1.0f) * 0.6f;
            const float alpha = white + dark * (1 - white);
            const float grey = alpha > 0 ? white / alpha : 0;
            texture->SetPixel(x, y, {Byte(grey), Byte(grey), Byte(grey), Byte(alpha)});
        }
    return texture;
}

std::shared_ptr<engine::Texture2D> MakeWetPatchTexture(int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size, engine::Color32{0, 0, 0, 0});
    texture->name = "Wet Patch";
    const float centre = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - centre) / centre;
            const float dy = (static_cast<float>(y) + 0.5f - centre) / centre;
            // The rim wanders in and out a little, as water runs.
            const float rim = 0.85f + 0.15f * Smooth(x, y, std::max(2, size / 6), 91);
            // Dividing by the rim, 0.85 to 1, makes the distance reach 1 at the wandering edge,
            // which never passes the circle that fits the sheet.
            const float r = std::sqrt(dx * dx + dy * dy) / rim;
            // Solid up to 0.65 of the way to the rim, then down to nothing at it.
            const float wet = 1.0f - std::clamp((r - 0.65f) / 0.35f, 0.0f, 1.0f);
            texture->SetPixel(x, y, {255, 255, 255, Byte(wet * wet * (3 - 2 * wet))});
        }
    return texture;
}

std::shared_ptr<engine::Texture2D> MakeGlintTexture(int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size, engine::Color32{0, 0, 0, 0});
    texture->name = "Glint";
    const float centre = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = std::fabs(static_cast<float>(x) + 0.5f - centre) / centre;
            const float dy = std::fabs(static_cast<float>(y) + 0.5f - centre) / centre;
            // Two thin rays that taper to their tips, and the glow where they cross.
            const float ray =
                std::max(std::clamp(1 - dx, 0.0f, 1.0f) *
                             std::clamp(1 - dy / (0.07f * (1 - dx) + 0.01f), 0.0f, 1.0f),
                         std::clamp(1 - dy, 0.0f, 1.0f) *
                             std::clamp(1 - dx / (0.07f * (1 - dy) + 0.01f), 0.0f, 1.0f));
            // Falls off with the squared distance: about 0.49 at a fifth of the way to the edge.
            const float glow = std::exp(-(dx * dx + dy * dy) * 18.0f);
            texture->SetPixel(x, y, {255, 255, 255, Byte(std::max(ray, glow))});
        }
    return texture;
}

std::vector<std::shared_ptr<engine::Texture2D>> MakeDirtTextures(int count) {
    std::vector<std::shared_ptr<engine::Texture2D>> out;
    // Variants count from 0 while their texture names count from 1. A count of 0 gives an empty
    // list.
    for (int i = 0; i < count; ++i) out.push_back(MakeDirtTexture(i));
    return out;
}

}  // namespace content
