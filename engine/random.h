// Seedable random numbers for gameplay. The same seed gives the same sequence on every
// machine (no standard distributions, whose results differ between libraries).
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    // Reseeds the shared generator and logs the seed so a run can be repeated.
    static void InitState(uint64_t seed);
    static uint64_t Seed();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    static uint64_t NextBits();
};

}  // namespace engine
