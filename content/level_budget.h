// What one level may cost: the texels of its washable surfaces (every one is painted,
// counted and uploaded), how many surfaces it has, how many solids stand in it, and how many
// tests finding the texels those solids hide takes (each solid's against every surface whose
// bounds it meets). A level file over
// any of them is refused with one line, before any of it is built.
#pragma once

#include <cstdint>
#include <string>

namespace content {

struct LevelCost {
    int64_t texels = 0;  // of every washable surface's texture, a model's parts each
    int surfaces = 0;    // washable pieces: a shape, or each part of a model
    int solids = 0;      // pieces with a collider, surfaces and scenery alike
    // The hidden-texel search's tests at most: a surface's texels for every other solid whose
    // bounds meet the surface's.
    int64_t hiddenTexelTests = 0;
};

// The budget: four times what the largest shipped level spends, or more.
inline constexpr int64_t kMaxLevelTexels = int64_t{16} << 20;  // 16 Mi texels, ~150 MB
inline constexpr int kMaxLevelSurfaces = 64;
inline constexpr int kMaxLevelSolids = 256;
// About half a second of the search at its slowest (bench/buried_texels_bench.cpp).
inline constexpr int64_t kMaxLevelHiddenTexelTests = int64_t{32} << 20;

// What of the budget the cost passes, as one phrase ("has 300 surfaces, over the budget of
// 64"), or empty when it keeps to it.
std::string OverBudget(const LevelCost& cost);

}  // namespace content
