// What the renderer sends to the GPU for a texture in a frame: the whole texture the first
// time it is seen, then only the rectangle that changed since the last upload, or nothing.
// Free of SDL and OpenGL so the bookkeeping can be tested on its own.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/texture.h"

namespace engine::desktop {

struct TextureUpload {
    enum class Kind { None, Whole, Region };
    Kind kind = Kind::None;
    TexelRect rect;  // in texels; the whole texture for Whole

    size_t Bytes() const {
        return kind == Kind::None ? 0
                                  : static_cast<size_t>(rect.width) *
                                        static_cast<size_t>(rect.height) * sizeof(Color32);
    }
};

// `resident` says whether the GPU already holds this texture at its current size. Taking
// the changed rectangle is what marks it uploaded, so call this once per texture per frame.
inline TextureUpload PlanTextureUpload(Texture2D& texture, bool resident) {
    const TexelRect changed = texture.TakeChangedRect();
    if (!resident) return {TextureUpload::Kind::Whole, {0, 0, texture.Width(), texture.Height()}};
    if (changed.Empty()) return {};
    if (changed.width == texture.Width() && changed.height == texture.Height())
        return {TextureUpload::Kind::Whole, changed};
    return {TextureUpload::Kind::Region, changed};
}

// A half-precision float (IEEE binary16) for a value in 0..1, rounded to nearest.
inline uint16_t HalfFloat(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (v < 6.103515625e-05f)  // below the smallest normal: steps of 2^-24
        return static_cast<uint16_t>(std::lround(v * 16777216.0f));
    int exponent = 0;
    const float fraction =
        std::frexp(v, &exponent);  // v = fraction * 2^exponent, 0.5 <= fraction < 1
    // 10 bits below the leading one; a round up to 1024 carries into the exponent.
    const long mantissa = std::lround((fraction * 2.0f - 1.0f) * 1024.0f);
    return static_cast<uint16_t>(((exponent - 1 + 15) << 10) + mantissa);
}

// The rectangle's texels in linear light as half floats, four a texel: colour channels
// decoded from sRGB exactly, alpha as it stands. A software renderer samples these without
// decoding four texels per lookup.
inline std::vector<uint16_t> LinearHalfTexels(const Texture2D& texture, const TexelRect& rect) {
    static const std::array<std::array<uint16_t, 256>, 2> kTables = [] {
        std::array<std::array<uint16_t, 256>, 2> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            t[0][static_cast<size_t>(i)] =
                HalfFloat(c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f));
            t[1][static_cast<size_t>(i)] = HalfFloat(c);
        }
        return t;
    }();
    const auto& [colour, alpha] = kTables;
    std::vector<uint16_t> out;
    out.reserve(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height) * 4);
    for (int y = rect.y; y < rect.y + rect.height; ++y)
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            const Color32 c = texture.GetPixel(x, y);
            out.insert(out.end(), {colour[c.r], colour[c.g], colour[c.b], alpha[c.a]});
        }
    return out;
}

}  // namespace engine::desktop
