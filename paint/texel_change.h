// One texel a paint operation changed: where, and its value before and after. Counters and
// undo states are both fed from these.
#pragma once

#include <cstdint>

#include "engine/math.h"

namespace paint {

struct TexelChange {
    uint32_t index;  // y * width + x
    engine::Color32 before;
    engine::Color32 after;
};

}  // namespace paint
