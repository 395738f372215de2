/*
 * Mixes four decaying tones into one mono clip on the first call; later calls share that same
 * clip.
 */
#include "content/level_complete_jingle.h"

#include <cmath>

#include "engine/audio.h"
#include "engine/math.h"

namespace content {

std::shared_ptr<const engine::AudioClip> LevelCompleteJingle() {
    static const std::shared_ptr<const engine::AudioClip> clip = [] {
        auto c = std::make_shared<engine::AudioClip>();
        c->name = "Level Complete";
        c->sampleRate = 44100;
        c->channels = 1;
        // C, E, G and the high C, each a bell-like tone that rings on under the next.
        const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
        const float step = 0.14f, ring = 0.9f;
        // The last note starts at 0.42 s and still gets its full ring: 1.32 s, about 58212
        // samples.
        const float length = step * 3 + ring;
        c->samples.assign(static_cast<size_t>(length * static_cast<float>(c->sampleRate)), 0.0f);
        for (int n = 0; n < 4; ++n) {
            const size_t start = static_cast<size_t>(step * static_cast<float>(n * c->sampleRate));
            for (size_t i = start; i < c->samples.size(); ++i) {
                const float t = static_cast<float>(i - start) / static_cast<float>(c->sampleRate);
                // The 5 ms rise (t * 200 reaches 1 at 0.005 s) starts each note from silence,
                // without a click.
                const float envelope = std::exp(-t * 4.5f) * std::fmin(1.0f, t * 200.0f);
                const float phase = 2.0f * engine::kPi * notes[n] * t;
                // Notes overlap, so they add up: each stays below 0.22 * 1.3 = 0.286, and the
                // decay keeps their sum under 1.
                c->samples[i] += 0.22f * envelope * (std::sin(phase) + 0.3f * std::sin(2 * phase));
            }
        }
        return c;
    }();
    return clip;
}

}  // namespace content
