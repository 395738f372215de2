// One texel a paint operation changed: where, and its value before and after. Counters and
// undo states are both fed from these.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/math.h"

namespace paint {

struct TexelChange {
    uint32_t index;       // y * width + x
    uint32_t beforeBits;  // the texel's four bytes, as stored
    uint32_t afterBits;

    engine::Color32 Before() const { return std::bit_cast<engine::Color32>(beforeBits); }
    engine::Color32 After() const { return std::bit_cast<engine::Color32>(afterBits); }
    static TexelChange Of(uint32_t index, engine::Color32 before, engine::Color32 after) {
        return {index, std::bit_cast<uint32_t>(before), std::bit_cast<uint32_t>(after)};
    }
};

}  // namespace paint
