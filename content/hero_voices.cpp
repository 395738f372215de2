#include "content/hero_voices.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/math.h"

namespace content {
namespace {

constexpr int kSampleRate = 22050;
constexpr float kVoiceSeconds = 0.34f;
constexpr float kHissSeconds = 0.3f;
constexpr int kHarmonics = 18;

// Where a vowel's first two resonances sit, in Hz: what makes an "ah" sound unlike an "oh".
struct Vowel {
    float first, second;
};
constexpr Vowel kAh{750, 1200}, kEh{550, 1800}, kOh{500, 900}, kOo{350, 800}, kEe{300, 2200};

struct Call {
    float pitch;  // Hz at the start of the cheer
    float glide;  // the pitch at the end, as a share of the start: above 1 rises
    Vowel vowel;
};

constexpr std::array<Call, 10> kCalls{{
    {210, 1.35f, kAh},
    {300, 1.2f, kEe},
    {260, 0.8f, kOo},
    {180, 1.25f, kEh},
    {140, 1.15f, kAh},
    {230, 0.85f, kOh},
    {160, 1.3f, kOh},
    {280, 1.1f, kEh},
    {190, 0.9f, kEe},
    {120, 1.2f, kAh},
}};

float Resonance(float frequency, const Vowel& v) {
    auto peak = [frequency](float centre, float width) {
        const float d = (frequency - centre) / width;
        return std::exp(-0.5f * d * d);
    };
    return peak(v.first, 160) + 0.6f * peak(v.second, 220) + 0.05f;
}

std::shared_ptr<engine::AudioClip> Make(int index) {
    const Call& call = kCalls[static_cast<size_t>(((index % 10) + 10) % 10)];
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "Hero Voice " + std::to_string(index + 1);
    clip->sampleRate = kSampleRate;
    clip->channels = 1;
    const int voice = static_cast<int>(kVoiceSeconds * kSampleRate);
    const int hiss = static_cast<int>(kHissSeconds * kSampleRate);
    clip->samples.assign(static_cast<size_t>(voice + hiss), 0.0f);

    // The cheer: the harmonics of a gliding pitch, each as loud as the vowel lets it be.
    double phase = 0;
    std::array<float, kHarmonics> loudness{};
    for (int i = 0; i < voice; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(voice);
        const float pitch = call.pitch * (1 + (call.glide - 1) * t);
        if (i % 64 == 0)
            for (int k = 0; k < kHarmonics; ++k)
                loudness[static_cast<size_t>(k)] =
                    Resonance(pitch * static_cast<float>(k + 1), call.vowel) /
                    std::sqrt(static_cast<float>(k + 1));
        phase += 2.0 * engine::kPi * pitch / kSampleRate;
        float s = 0;
        for (int k = 0; k < kHarmonics; ++k)
            s += loudness[static_cast<size_t>(k)] *
                 static_cast<float>(std::sin(static_cast<double>(k + 1) * phase));
        const float envelope = std::fmin(1.0f, t * 25.0f) * std::pow(1.0f - t, 0.6f);
        clip->samples[static_cast<size_t>(i)] = 0.16f * envelope * s;
    }

    // The washer: bright noise that swells and fades, a little under the end of the cheer.
    uint32_t noise = 0x9E3779B9u + static_cast<uint32_t>(index);
    float previous = 0, low = 0;
    const int start = voice - voice / 5;
    for (int i = 0; i < hiss + voice / 5; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const float white = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        // One pole low then one pole high: the hiss keeps its middle, loses rumble and fizz.
        low += 0.55f * (white - low);
        const float bright = low - previous;
        previous = low;
        const float t = static_cast<float>(i) / static_cast<float>(hiss + voice / 5);
        const float envelope = std::fmin(1.0f, t * 8.0f) * (1.0f - t) * (1.0f - t);
        clip->samples[static_cast<size_t>(start + i)] += 0.5f * envelope * bright;
    }
    return clip;
}

using Clips = std::vector<std::shared_ptr<const engine::AudioClip>>;

// The calls of the row, one for each of kCalls; started by the first call.
const std::shared_future<Clips>& RowMaking() {
    static const std::shared_future<Clips> making =
        std::async(std::launch::async, [] {
            Clips row;
            for (size_t i = 0; i < kCalls.size(); ++i) row.push_back(Make(static_cast<int>(i)));
            return row;
        }).share();
    return making;
}

}  // namespace

void StartMakingHeroVoices() {
    (void)RowMaking();
}

std::shared_ptr<const engine::AudioClip> HeroVoice(int index) {
    if (index >= 0 && static_cast<size_t>(index) < kCalls.size())
        return RowMaking().get()[static_cast<size_t>(index)];
    static std::map<int, std::shared_ptr<const engine::AudioClip>> made;
    auto& clip = made[index];
    if (!clip) clip = Make(index);
    return clip;
}

}  // namespace content
