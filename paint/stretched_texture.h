// A texture laid over a surface of another size, texel position for texel position, times a
// tint: how brushes, replacement pictures and reference pictures meet a painted surface.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/math.h"
#include "engine/texture.h"

namespace paint {

inline engine::Color32 Tint(engine::Color32 t, engine::Color32 c) {
    return {static_cast<uint8_t>((t.r * c.r + 127) / 255),
            static_cast<uint8_t>((t.g * c.g + 127) / 255),
            static_cast<uint8_t>((t.b * c.b + 127) / 255),
            static_cast<uint8_t>((t.a * c.a + 127) / 255)};
}

// The texel of a width x height texture that lands on texel (x, y) of a w x h surface.
inline engine::Color32 StretchedTexel(const engine::Color32* texels, int width, int height, int x,
                                      int y, int w, int h) {
    const int tx = static_cast<int>(static_cast<int64_t>(x) * width / w);
    const int ty = static_cast<int>(static_cast<int64_t>(y) * height / h);
    return texels[static_cast<size_t>(ty) * width + tx];
}

// Fills a w x h surface with the texture stretched over it times the tint, or with the tint
// alone when there is no texture.
inline void FillStretched(engine::Color32* out, int w, int h, const engine::Texture2D* texture,
                          engine::Color32 tint) {
    if (!texture) {
        std::fill(out, out + static_cast<size_t>(w) * h, tint);
        return;
    }
    // Held in locals: byte stores to `out` could otherwise alias the texture's fields.
    const engine::Color32* const texels = texture->Texels();
    const int width = texture->Width(), height = texture->Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[static_cast<size_t>(y) * w + x] =
                Tint(StretchedTexel(texels, width, height, x, y, w, h), tint);
}

}  // namespace paint
