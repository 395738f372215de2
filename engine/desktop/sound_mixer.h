// The software mixer behind the desktop's sound device: voices of float samples at any
// rate and channel count, resampled by pitch, scaled by a gain the game updates every
// frame, summed into interleaved stereo, and held below full scale by a limiter (loud
// moments, the fanfare over the spray, are turned down smoothly instead of clipping). Free of SDL
// so the mixing can be tested alone; the device layer calls Mix under its audio lock.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::desktop {

struct VoiceSettings {
    std::shared_ptr<const std::vector<float>> samples;  // interleaved, -1..1
    int channels = 1;
    int sampleRate = 44100;
    float gain = 1;
    float pitch = 1;
    bool loop = false;
};

class SoundMixer {
  public:
    // Beyond this many voices the oldest is dropped to make room.
    static constexpr size_t kMaxVoices = 48;
    // The limiter keeps every sample within this; it lets go over kLimiterRelease seconds.
    static constexpr float kLimiterCeiling = 0.95f;
    static constexpr double kLimiterRelease = 0.15;

    explicit SoundMixer(int deviceRate) : deviceRate_(deviceRate > 0 ? deviceRate : 48000) {}

    // Returns the voice's id, or 0 when there is nothing playable (no samples, bad rate,
    // no channels, pitch not above zero).
    uint64_t Start(VoiceSettings s) {
        if (!s.samples || s.channels <= 0 || s.sampleRate <= 0 || !(s.pitch > 0) ||
            !std::isfinite(s.pitch))
            return 0;
        const size_t frames = s.samples->size() / static_cast<size_t>(s.channels);
        if (frames == 0) return 0;
        if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
        Voice v;
        v.settings = std::move(s);
        v.settings.gain = SafeGain(v.settings.gain);
        v.frames = frames;
        v.step = StepOf(v.settings);
        v.id = nextId_++;
        voices_.push_back(std::move(v));
        return voices_.back().id;
    }
    void SetGain(uint64_t id, float gain) {
        if (Voice* v = Find(id)) v->settings.gain = SafeGain(gain);
    }
    // A pitch that is not above zero (or not finite) leaves the voice as it was.
    void SetPitch(uint64_t id, float pitch) {
        Voice* v = Find(id);
        if (!v || !(pitch > 0) || !std::isfinite(pitch)) return;
        v->settings.pitch = pitch;
        v->step = StepOf(v->settings);
    }
    void Stop(uint64_t id) {
        voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                     [&](const Voice& v) { return v.id == id; }),
                      voices_.end());
    }
    void StopAll() { voices_.clear(); }
    bool IsPlaying(uint64_t id) const {
        return std::any_of(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return v.id == id; });
    }
    size_t VoiceCount() const { return voices_.size(); }

    // Fills `frames` stereo frames (2 floats each), replacing what was there. Voices that
    // reach their end are removed; looping ones wrap.
    void Mix(float* out, int frames) {
        std::fill(out, out + static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
        for (Voice& v : voices_) MixVoice(v, out, frames);
        voices_.erase(
            std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; }),
            voices_.end());
        Limit(out, frames);
    }

  private:
    struct Voice {
        VoiceSettings settings;
        size_t frames = 0;
        double position = 0;  // in the clip's frames
        double step = 1;
        uint64_t id = 0;
        bool done = false;
    };

    // A peak above the ceiling sets the gain at once (no sample gets through louder); the
    // gain then returns to 1 smoothly. A sample that is not finite is silenced.
    void Limit(float* out, int frames) {
        const float release =
            static_cast<float>(1.0 - std::exp(-1.0 / (kLimiterRelease * deviceRate_)));
        for (int i = 0; i < frames; ++i) {
            float& l = out[2 * i];
            float& r = out[2 * i + 1];
            if (!std::isfinite(l)) l = 0;
            if (!std::isfinite(r)) r = 0;
            const float peak = std::max(std::fabs(l), std::fabs(r));
            limiterGain_ += (1.0f - limiterGain_) * release;
            if (peak * limiterGain_ > kLimiterCeiling) limiterGain_ = kLimiterCeiling / peak;
            l *= limiterGain_;
            r *= limiterGain_;
        }
    }

    double StepOf(const VoiceSettings& s) const {
        return static_cast<double>(s.pitch) * s.sampleRate / deviceRate_;
    }
    static float SafeGain(float g) { return std::isfinite(g) ? std::clamp(g, 0.0f, 4.0f) : 0.0f; }

    Voice* Find(uint64_t id) {
        for (Voice& v : voices_)
            if (v.id == id) return &v;
        return nullptr;
    }

    static void MixVoice(Voice& v, float* out, int frames) {
        const std::vector<float>& s = *v.settings.samples;
        const size_t ch = static_cast<size_t>(v.settings.channels);
        const float gain = v.settings.gain;
        auto sample = [&](size_t frame, size_t channel) {
            return s[frame * ch + std::min(channel, ch - 1)];
        };
        for (int i = 0; i < frames; ++i) {
            if (v.position >= static_cast<double>(v.frames)) {
                if (!v.settings.loop) {
                    v.done = true;
                    return;
                }
                v.position = std::fmod(v.position, static_cast<double>(v.frames));
            }
            const size_t f0 = static_cast<size_t>(v.position);
            const size_t f1 = f0 + 1 < v.frames ? f0 + 1 : (v.settings.loop ? 0 : f0);
            const float t = static_cast<float>(v.position - static_cast<double>(f0));
            // Mono feeds both sides; more than two channels keep the first two.
            const float l = sample(f0, 0) + (sample(f1, 0) - sample(f0, 0)) * t;
            const float r = sample(f0, 1) + (sample(f1, 1) - sample(f0, 1)) * t;
            out[2 * i] += l * gain;
            out[2 * i + 1] += r * gain;
            v.position += v.step;
        }
    }

    double deviceRate_;
    float limiterGain_ = 1.0f;
    std::vector<Voice> voices_;
    uint64_t nextId_ = 1;
};

}  // namespace engine::desktop
