#include "content/generated_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace content {

namespace {

constexpr double kTau = 6.283185307179586;

// One cycle of a wave made of harmonics, looked up with linear interpolation: the music
// alone takes millions of samples, far too many for std::sin each.
class Wave {
  public:
    explicit Wave(std::initializer_list<float> harmonics) {
        for (int i = 0; i <= kSize; ++i) {
            double v = 0;
            int h = 1;
            for (float a : harmonics) v += a * std::sin(kTau * h++ * i / kSize);
            table_[static_cast<size_t>(i)] = static_cast<float>(v);
        }
    }
    // `cycles` is the phase in whole turns.
    float operator()(double cycles) const {
        const double f = (cycles - std::floor(cycles)) * kSize;
        const auto i = static_cast<size_t>(f);
        const float t = static_cast<float>(f - static_cast<double>(i));
        return table_[i] + (table_[i + 1] - table_[i]) * t;
    }

  private:
    static constexpr int kSize = 2048;
    std::array<float, kSize + 1> table_{};
};

const Wave& Sine() {
    static const Wave wave{1.0f};
    return wave;
}

// White noise in -1..1 from a fixed seed.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float operator()() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / 8388607.5f - 1.0f;
    }

  private:
    uint32_t state_;
};

class LowPass {
  public:
    void Set(float cutoff, int rate) {
        a_ = 1.0f - std::exp(static_cast<float>(-kTau) * cutoff / static_cast<float>(rate));
    }
    float operator()(float x) { return y_ += a_ * (x - y_); }

  private:
    float a_ = 1, y_ = 0;
};

// A resonant band-pass (the audio cookbook's, 0 dB at its centre).
class BandPass {
  public:
    BandPass(float centre, float q, int rate) {
        const double w = kTau * centre / rate, alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = static_cast<float>(alpha / a0);
        a1_ = static_cast<float>(-2 * std::cos(w) / a0);
        a2_ = static_cast<float>((1 - alpha) / a0);
    }
    float operator()(float x) {
        const float y = b0_ * (x - x2_) - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

  private:
    float b0_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

float Note(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

size_t Frames(double seconds, int rate) {
    return static_cast<size_t>(std::lround(seconds * rate));
}

// Rises over `attack` seconds, then dies away with time constant `decay`.
float Pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

enum class Ending { Loops, DiesAway };

// Scales the sound to `peak`; one that does not loop gets its last few milliseconds faded,
// so it can never stop with a click.
ClipPtr Finish(const char* name, std::vector<float> samples, int rate, float peak,
               Ending ending = Ending::DiesAway) {
    if (ending == Ending::DiesAway) {
        const size_t fade = std::min(samples.size(), Frames(0.015, rate));
        for (size_t i = 0; i < fade; ++i)
            samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0)
        for (float& s : samples) s *= peak / loudest;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->channels = 1;
    clip->samples = std::move(samples);
    return clip;
}

// A sound `length` frames long whose events may ring past the end: what rings past wraps
// round to the start, so the loop repeats without a seam.
class LoopTrack {
  public:
    explicit LoopTrack(size_t length) : samples_(length, 0.0f) {}
    void Add(size_t frame, float value) { samples_[frame % samples_.size()] += value; }
    std::vector<float> Take() { return std::move(samples_); }
    // Mixes this track into `samples`, as long as it.
    void AddTo(std::vector<float>& samples) const {
        for (size_t i = 0; i < samples.size(); ++i) samples[i] += samples_[i];
    }

  private:
    std::vector<float> samples_;
};

}  // namespace

ClipPtr MakeSprayLoop() {
    // Water forced through a nozzle: a bright hiss that flutters, over the pump's hum. The
    // steady parts fit whole cycles into the loop; the noise runs on past its end and is
    // faded in over the start, so the end flows into the start.
    const int rate = kEffectRate;
    const size_t length = Frames(2.0, rate), fade = Frames(0.08, rate);
    const size_t warmUp = Frames(0.05, rate);  // the filters settle before the loop starts
    Noise noise(17), gusts(5);
    BandPass hiss(3000, 0.8f, rate), spit(7500, 1.2f, rate);
    LowPass gust;
    gust.Set(6, rate);
    const Wave& sine = Sine();
    std::vector<float> raw(length + fade);
    for (size_t i = 0; i < warmUp + raw.size(); ++i) {
        const float white = noise();
        const float shaped = hiss(white) + 0.35f * spit(white);
        const float wind = gust(gusts());
        if (i < warmUp) continue;
        const double t = static_cast<double>(i - warmUp) / rate;
        const float flutter =
            1.0f + 0.10f * sine(t * 9.5) + 0.06f * sine(t * 13.5 + 0.3) + 0.9f * wind;
        const float pump = sine(t * 95) + 0.5f * sine(t * 190 + 0.1) + 0.2f * sine(t * 285 + 0.2);
        raw[i - warmUp] = shaped * flutter + 0.04f * pump;
    }
    std::vector<float> samples(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(length));
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] = raw[i] * std::sqrt(w) + raw[length + i] * std::sqrt(1 - w);
    }
    return Finish("Spray", std::move(samples), rate, 0.5f, Ending::Loops);
}

ClipPtr MakeSplash() {
    // A burst of water whose brightness falls fast, with a few drops pattering after it.
    const int rate = kEffectRate;
    std::vector<float> samples(Frames(0.45, rate));
    Noise noise(31);
    LowPass body;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        body.Set(900.0f + 5200.0f * static_cast<float>(std::exp(-t / 0.05)), rate);
        samples[i] = body(noise()) * Pluck(t, 0.004, 0.085);
    }
    Noise scatter(37);
    const Wave& sine = Sine();
    for (int k = 0; k < 6; ++k) {
        const double start = 0.03 + 0.055 * k + 0.02 * (scatter() + 1);
        const double pitch = 1300 + 500 * (scatter() + 1);
        const double length = 0.03;
        const float level = 0.22f * std::pow(0.8f, static_cast<float>(k));
        double phase = 0;
        for (size_t j = 0; j < Frames(length, rate); ++j) {
            const double t = static_cast<double>(j) / rate;
            phase += pitch * (1 + 0.8 * t / length) / rate;  // a drop's rising blip
            const size_t at = Frames(start, rate) + j;
            if (at >= samples.size()) break;
            samples[at] +=
                level * sine(phase) * static_cast<float>(std::sin(kTau * 0.5 * t / length));
        }
    }
    // Under the hiss and the music it lands on: together they stay below full scale.
    return Finish("Splash", std::move(samples), rate, 0.45f);
}

ClipPtr MakeClick() {
    // A short, soft tick: two high partials and a breath of noise.
    const int rate = kEffectRate;
    std::vector<float> samples(Frames(0.06, rate));
    Noise noise(41);
    const Wave& sine = Sine();
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const float tone = 0.7f * sine(t * 1800) + 0.3f * sine(t * 3100);
        samples[i] = tone * Pluck(t, 0.0005, 0.012) + 0.5f * noise() * Pluck(t, 0.0002, 0.0015);
    }
    return Finish("Click", std::move(samples), rate, 0.5f);
}

ClipPtr MakeCoin() {
    // The classic two notes, B5 then E6, a little square and a little bell.
    const int rate = kEffectRate;
    std::vector<float> samples(Frames(0.7, rate));
    const Wave square{1.0f, 0, 0.3f, 0, 0.15f, 0, 0.07f};
    const Wave& sine = Sine();
    const double split = 0.085;
    const float first = Note(83), second = Note(88);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        float s = 0;
        if (t < split)  // the first note lets go in the last few milliseconds: no click
            s = square(t * first) * Pluck(t, 0.002, 1.0) * 0.8f *
                static_cast<float>(std::min((split - t) / 0.004, 1.0));
        else
            s = square((t - split) * second) * Pluck(t - split, 0.002, 0.17) +
                0.25f * sine((t - split) * second * 2.76) * Pluck(t - split, 0.001, 0.06);
        samples[i] = s;
    }
    return Finish("Coin", std::move(samples), rate, 0.6f);
}

ClipPtr MakeSparkle() {
    // A run of high bell pings up a major chord, over a faint shimmer.
    const int rate = kEffectRate;
    std::vector<float> samples(Frames(1.1, rate));
    const Wave bell{1.0f, 0.3f, 0, 0.12f};
    const int notes[] = {96, 100, 103, 108, 103, 108, 112};
    for (size_t k = 0; k < std::size(notes); ++k) {
        const double start = 0.065 * static_cast<double>(k);
        const float pitch = Note(notes[k]);
        const float level = std::pow(0.88f, static_cast<float>(k));
        for (size_t i = Frames(start, rate); i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / rate - start;
            samples[i] += level * bell(t * pitch) * Pluck(t, 0.001, 0.16);
        }
    }
    Noise noise(53);
    BandPass air(8500, 1.5f, rate);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const float swell = static_cast<float>(std::sin(kTau * 0.5 * std::min(t / 0.9, 1.0)));
        samples[i] += 0.35f * air(noise()) * swell;
    }
    return Finish("Sparkle", std::move(samples), rate, 0.55f);
}

ClipPtr MakeFanfare() {
    // Three quick brass notes up to a held chord: G4 C5 E5, then G5 over C5 and E5.
    const int rate = kEffectRate;
    const double kLength = 2.0;
    std::vector<float> samples(Frames(kLength, rate));
    struct Blow {
        int note;
        double start, length;
        float level;
    };
    const Blow blows[] = {{67, 0.00, 0.13, 0.8f}, {72, 0.14, 0.13, 0.8f}, {76, 0.28, 0.13, 0.85f},
                          {79, 0.42, 1.35, 1.0f}, {76, 0.42, 1.35, 0.5f}, {72, 0.42, 1.35, 0.45f}};
    // Brass brightens as it is blown: the upper harmonics follow the envelope.
    const Wave dull{1.0f, 0.35f, 0.12f, 0.05f};
    const Wave bright{1.0f, 0.6f, 0.45f, 0.32f, 0.22f, 0.15f, 0.1f};
    const Wave& sine = Sine();
    for (const Blow& b : blows) {
        const float pitch = Note(b.note);
        const double release = 0.2;
        double phase = 0;
        for (size_t i = Frames(b.start, rate);
             i < samples.size() && i < Frames(b.start + b.length + release, rate); ++i) {
            const double t = static_cast<double>(i) / rate - b.start;
            float envelope = 0.85f * static_cast<float>(std::min(t / 0.02, 1.0));
            if (t > b.length) envelope *= static_cast<float>(std::exp(-(t - b.length) / 0.07));
            // A singer's vibrato sets in on the held notes.
            const double vibrato =
                t > 0.3 ? 0.004 * sine(t * 5.5) * std::min((t - 0.3) / 0.3, 1.0) : 0.0;
            phase += pitch * (1 + vibrato) / rate;
            const float brightness = std::min(envelope, 1.0f);
            samples[i] +=
                b.level * envelope * (dull(phase) * (1 - brightness) + bright(phase) * brightness);
        }
    }
    return Finish("Fanfare", std::move(samples), rate, 0.7f);
}

ClipPtr MakeMusicLoop() {
    const std::atomic<bool> never{false};
    return MakeMusicLoop(never);
}

ClipPtr MakeMusicLoop(const std::atomic<bool>& stop) {
    // A slow song: a soft pad, a plucked arpeggio, a round bass and a whisper of a shaker,
    // at 84 beats a minute. Four sections of eight bars, each on chords and an arpeggio of
    // its own, so the loop comes round only after a minute and a half.
    const int rate = kMusicRate;
    const double beat = 60.0 / 84.0, bar = 4 * beat;
    constexpr int kSections = 4, kChordsPerSection = 4;
    const size_t songFrames = Frames(kSections * 8 * bar, rate);
    struct Chord {
        int bass;
        int tones[4];
    };
    const Chord cMaj7{48, {60, 64, 67, 71}}, aMin7{45, {57, 60, 64, 67}},
        fMaj7{41, {53, 57, 60, 64}}, g6{43, {55, 59, 62, 64}}, eMin7{40, {52, 55, 59, 62}},
        dMin7{38, {50, 53, 57, 60}};
    const Chord sections[kSections][kChordsPerSection] = {{cMaj7, aMin7, fMaj7, g6},
                                                          {aMin7, fMaj7, cMaj7, g6},
                                                          {fMaj7, g6, eMin7, aMin7},
                                                          {dMin7, g6, cMaj7, g6}};
    // The arpeggio's eighth notes through the chord's tones, one pattern a section.
    const int patterns[kSections][8] = {{0, 1, 2, 3, 2, 1, 2, 3},
                                        {0, 2, 1, 3, 0, 2, 1, 3},
                                        {3, 2, 1, 0, 1, 2, 3, 2},
                                        {0, 1, 2, 3, 3, 2, 1, 0}};
    const Wave pad{1.0f, 0.18f, 0.06f};
    const Wave pluck{1.0f, 0.45f, 0.12f, 0.05f};
    const Wave bass{1.0f, 0.3f, 0.08f};
    auto play = [&](LoopTrack& track, double start, double length, float pitch, float level,
                    const Wave& wave, double attack, double release, double detune) {
        if (stop.load(std::memory_order_relaxed)) return;
        const size_t from = Frames(start, rate);
        const size_t frames = Frames(length + release, rate);
        for (size_t j = 0; j < frames; ++j) {
            const double t = static_cast<double>(j) / rate;
            double envelope = t < attack ? t / attack : 1.0;
            if (t > length) envelope *= std::exp(-(t - length) / (release / 4));
            const double cycles = t * pitch;
            // Two voices a few cents apart breathe against each other.
            const float v =
                detune > 0
                    ? 0.5f * (wave(cycles * (1 + detune)) + wave(cycles * (1 - detune) + 0.37))
                    : wave(cycles);
            track.Add(from + j, level * static_cast<float>(envelope) * v);
        }
    };
    // Each section on a thread of its own, into a track of its own (the tails of its last
    // notes run on into the next section, or round into the first), summed in a fixed order.
    auto playSection = [&](LoopTrack& track, int section) {
        for (int k = 0; k < kChordsPerSection; ++k) {
            const int c = section * kChordsPerSection + k;
            const Chord& chord = sections[section][k];
            const double start = 2 * bar * c;
            for (int tone : chord.tones)
                play(track, start, 2 * bar, Note(tone), 0.10f, pad, 1.2, 1.6, 0.0018);
            // The bass on beats one and three.
            for (int b = 0; b < 4; ++b)
                play(track, start + b * 2 * beat, 1.6 * beat, Note(chord.bass), 0.30f, bass, 0.01,
                     0.4, 0);
            // Eighth notes up and down the chord, an octave up, the first of each bar a little
            // louder.
            const int* order = patterns[section];
            for (int e = 0; e < 16 && !stop.load(std::memory_order_relaxed); ++e) {
                const double at = start + e * beat / 2;
                const float level = e % 8 == 0 ? 0.16f : 0.12f;
                const float pitch = Note(chord.tones[order[e % 8]] + 12);
                const size_t from = Frames(at, rate);
                for (size_t j = 0; j < Frames(1.2, rate); ++j) {
                    const double t = static_cast<double>(j) / rate;
                    track.Add(from + j, level * pluck(t * pitch) * Pluck(t, 0.006, 0.32));
                }
            }
        }
    };
    std::vector<LoopTrack> parts(kSections, LoopTrack(songFrames));
    LoopTrack track(songFrames);
    {
        // Plain threads joined below: the browser build's library has no std::jthread.
        std::vector<std::thread> players;
        for (int section = 0; section < kSections; ++section)
            players.emplace_back([&, section] { playSection(parts[section], section); });
        // The shaker on the off-beats, meanwhile.
        Noise noise(71);
        BandPass air(7000, 2.0f, rate);
        for (int e = 0; e < kSections * 64; ++e) {
            if (e % 2 == 0) continue;
            const size_t from = Frames(e * beat / 2, rate);
            for (size_t j = 0; j < Frames(0.08, rate); ++j) {
                const double t = static_cast<double>(j) / rate;
                track.Add(from + j, 0.05f * air(noise()) * Pluck(t, 0.004, 0.025));
            }
        }
        for (std::thread& player : players) player.join();
    }
    if (stop.load(std::memory_order_relaxed)) return nullptr;
    std::vector<float> samples = track.Take();
    for (const LoopTrack& part : parts) part.AddTo(samples);
    return Finish("Music", std::move(samples), rate, 0.45f, Ending::Loops);
}

}  // namespace content
