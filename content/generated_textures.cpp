#include "content/generated_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace content {

namespace {

// Small integer hash: the same texel always gets the same value.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Noise(int x, int y, uint32_t seed) {
    return static_cast<float>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) &
                              0xFFFF) /
           65535.0f;
}

// Value noise on a grid of `cell` texels, smoothly interpolated.
float Smooth(int x, int y, int cell, uint32_t seed) {
    const int cx = x / cell, cy = y / cell;
    const float fx = static_cast<float>(x % cell) / static_cast<float>(cell);
    const float fy = static_cast<float>(y % cell) / static_cast<float>(cell);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Noise(cx, cy, seed), b = Noise(cx + 1, cy, seed);
    const float c = Noise(cx, cy + 1, seed), d = Noise(cx + 1, cy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

std::shared_ptr<engine::Texture2D> MakeCleanTexture(int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    texture->name = "Clean";
    const int tile = std::max(4, size / 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool grout = x % tile == 0 || y % tile == 0;
            // Each tile a shade apart, so a clean wall reads as tiles and not as a white sheet.
            const float shade = Noise(x / tile, y / tile, 77) * 8.0f;
            const uint8_t v = static_cast<uint8_t>((grout ? 200.0f : 228.0f) + shade);
            texture->SetPixel(x, y, {v, v, static_cast<uint8_t>(v + 6), 255});
        }
    return texture;
}

std::shared_ptr<engine::Texture2D> MakeDirtTexture(int variant, int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    texture->name = "Dirt " + std::to_string(variant + 1);
    const uint32_t seed = 1000u + static_cast<uint32_t>(variant) * 7919u;
    // Tones from mud brown to soot grey.
    const float tones[3][3] = {{0.42f, 0.31f, 0.18f}, {0.36f, 0.34f, 0.30f}, {0.30f, 0.26f, 0.16f}};
    const float* tone = tones[static_cast<unsigned>(variant) % 3u];
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float blotch = Smooth(x, y, std::max(2, size / 8), seed);
            const float grain = Noise(x, y, seed + 1) * 0.25f;
            const float shade = 0.55f + 0.45f * blotch + grain - 0.12f;
            // Alpha is the surface's gloss to the renderer: grime is matte, a little less so
            // where it lies thin; the clean tiles it hides are fully glossy.
            const float gloss = 0.08f + 0.22f * blotch;
            texture->SetPixel(
                x, y,
                {Byte(tone[0] * shade), Byte(tone[1] * shade), Byte(tone[2] * shade), Byte(gloss)});
        }
    return texture;
}

std::vector<std::shared_ptr<engine::Texture2D>> MakeDirtTextures(int count) {
    std::vector<std::shared_ptr<engine::Texture2D>> out;
    for (int i = 0; i < count; ++i) out.push_back(MakeDirtTexture(i));
    return out;
}

}  // namespace content
