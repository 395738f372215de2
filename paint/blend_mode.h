// How the brush mixes its colour and texture into a surface: the blend-mode record the
// gameplay code reads and writes whole, and the per-texel blend it stands for.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math.h"
#include "engine/texture.h"

namespace paint {

struct BlendMode {
    enum Index : int32_t {
        AlphaBlend = 0,   // moves towards the brush colour by strength x brush alpha
        Additive = 1,     // adds the brush colour
        Subtractive = 2,  // subtracts the brush colour
        Multiply = 3,     // moves towards surface x brush colour
        Replace = 4,      // moves towards the brush colour, ignoring its alpha
    };

    int32_t index = AlphaBlend;
    engine::Color color = engine::Color::White();  // tints the brush texture
    // Painted through texture coordinates of the surface: the clean texture for cleaning.
    std::shared_ptr<engine::Texture2D> texture;
    // Neighbourhood width in texels for filtering modes; the modes above do not filter.
    float kernel = 1.0f;
    // How much of the paint reaches each channel (r, g, b, a), 0..1.
    engine::Vector4 channels{1, 1, 1, 1};

    bool operator==(const BlendMode&) const = default;
};

}  // namespace paint
