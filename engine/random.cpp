/*
 * Draws all random numbers from one process-wide generator, which starts from seed 0 until
 * InitState reseeds it. Range and Value each reshape one 64-bit draw, so the order and number of
 * calls decide what every later call returns.
 */
#include "engine/random.h"

#include "engine/log.h"

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64.
struct Generator {
    uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
    uint64_t seed = 0;

    // Advances x as it goes, so repeated calls give different words. The mixing can be undone step
    // by step, so four different inputs cannot all give zero, the one state the generator could
    // never leave.
    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void Seed(uint64_t value) {
        seed = value;
        uint64_t x = value;
        for (auto& word : s) word = SplitMix(x);
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& Gen() {
    static Generator g = [] {
        Generator x;
        x.Seed(0);
        return x;
    }();
    return g;
}

}  // namespace

void Random::InitState(uint64_t seed) {
    Gen().Seed(seed);
    Log::Info(Str("engine: random seed ", seed));
}

uint64_t Random::Seed() {
    return Gen().seed;
}
uint64_t Random::NextBits() {
    return Gen().Next();
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns before drawing, so an empty range does not shift the sequence.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the full int range spans 4294967295, too much for an int. Range(-2, 3)
    // has a span of 5 and gives -2 to 2.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Gen().Next() % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that 1.0 is reachable.
    return static_cast<float>(Gen().Next() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
