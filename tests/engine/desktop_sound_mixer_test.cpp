#include "engine/desktop/sound_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine::desktop {
namespace {

std::shared_ptr<const std::vector<float>> Samples(std::vector<float> s) {
    return std::make_shared<const std::vector<float>>(std::move(s));
}

TEST(DesktopSoundMixer, MonoPlaysOnBothSidesScaledByGainThenEnds) {
    SoundMixer m(4);
    const uint64_t id = m.Start({Samples({0.5f, -0.5f}), 1, 4, 0.5f});
    ASSERT_NE(id, 0u);
    float out[8];
    m.Mix(out, 4);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_FLOAT_EQ(out[2], -0.25f);
    EXPECT_FLOAT_EQ(out[3], -0.25f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);  // the clip ended: silence, not its last sample again
    EXPECT_FALSE(m.IsPlaying(id));
}

TEST(DesktopSoundMixer, StereoKeepsSidesAndVoicesAddUpWithinRange) {
    SoundMixer m(10);
    m.Start({Samples({0.2f, -0.2f, 0.2f, -0.2f}), 2, 10});
    m.Start({Samples({0.5f, 0.5f}), 1, 10});
    float out[4];
    m.Mix(out, 2);
    EXPECT_FLOAT_EQ(out[0], 0.7f);
    EXPECT_FLOAT_EQ(out[1], 0.3f);
    // Over full scale both sides are turned down together, keeping their balance.
    SoundMixer loud(10);
    loud.Start({Samples({0.2f, -0.2f}), 2, 10});
    loud.Start({Samples({0.9f}), 1, 10});
    loud.Mix(out, 1);
    EXPECT_FLOAT_EQ(out[0], SoundMixer::kLimiterCeiling);  // 1.1 limited, not clipped
    EXPECT_FLOAT_EQ(out[1], 0.7f * SoundMixer::kLimiterCeiling / 1.1f);
}

// Loud moments (a fanfare over the spray) never reach full scale: the limiter turns the sum
// down at once and lets go smoothly afterwards; quiet sound passes untouched.
TEST(DesktopSoundMixer, ALoudMomentIsLimitedNotClippedAndTheLevelComesBack) {
    constexpr int rate = 48000;
    std::vector<float> tone(rate);  // a second of 440 Hz at 0.6
    for (int i = 0; i < rate; ++i)
        tone[static_cast<size_t>(i)] = 0.6f * std::sin(2 * 3.14159265f * 440 * i / rate);
    SoundMixer m(rate);
    m.Start({Samples(tone), 1, rate});
    const uint64_t second = m.Start({Samples(tone), 1, rate, 1.0f, 1.0f});
    std::vector<float> out(static_cast<size_t>(rate) * 2);
    m.Mix(out.data(), rate / 2);  // both together: 1.2 peaks
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, SoundMixer::kLimiterCeiling + 1e-6f);
    EXPECT_GT(peak, 0.9f) << "turned down no more than it takes";
    m.Stop(second);
    m.Mix(out.data(), rate / 2);  // the first alone, after the release
    peak = 0;
    for (size_t i = static_cast<size_t>(rate) / 2; i < out.size(); ++i)
        peak = std::max(peak, std::fabs(out[i]));
    EXPECT_NEAR(peak, 0.6f, 0.01f);
}

TEST(DesktopSoundMixer, ResamplesByRateAndPitch) {
    SoundMixer m(8);
    // (Samples below the limiter's ceiling, so only the resampling shows.)
    // A 4 Hz clip on an 8 Hz device at pitch 1 takes two device frames per clip frame,
    // the one in between interpolated.
    m.Start({Samples({0.0f, 0.8f}), 1, 4});
    float out[8];
    m.Mix(out, 4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.4f);
    EXPECT_FLOAT_EQ(out[4], 0.8f);
    // Pitch 2 plays the same clip at the device's rate.
    SoundMixer fast(8);
    fast.Start({Samples({0.0f, 0.8f}), 1, 4, 1, 2.0f});
    fast.Mix(out, 4);
    EXPECT_FLOAT_EQ(out[2], 0.8f);
    EXPECT_EQ(fast.VoiceCount(), 0u);
    // A playing voice takes a new pitch from where it is; one that cannot play is ignored.
    SoundMixer live(8);
    const uint64_t id = live.Start({Samples({0.0f, 0.8f, 0.0f, 0.8f}), 1, 4, 1, 1, true});
    live.Mix(out, 1);  // at clip frame 0.5
    live.SetPitch(id, 2.0f);
    live.SetPitch(id, 0.0f);
    live.SetPitch(id, std::numeric_limits<float>::quiet_NaN());
    live.Mix(out, 2);
    EXPECT_FLOAT_EQ(out[0], 0.4f);  // frame 0.5
    EXPECT_FLOAT_EQ(out[2], 0.4f);  // frame 1.5: a whole clip frame per device frame now
}

TEST(DesktopSoundMixer, LoopsUntilStoppedAndGainFollowsTheGame) {
    SoundMixer m(2);
    const uint64_t id = m.Start({Samples({0.5f}), 1, 2, 1, 1, true});
    float out[6];
    m.Mix(out, 3);
    EXPECT_FLOAT_EQ(out[4], 0.5f);
    m.SetGain(id, 0.0f);  // the music slider at zero
    m.Mix(out, 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_TRUE(m.IsPlaying(id));
    m.Stop(id);
    EXPECT_FALSE(m.IsPlaying(id));
}

TEST(DesktopSoundMixer, RefusesWhatCannotPlayAndTamesBadGains) {
    SoundMixer m(48000);
    EXPECT_EQ(m.Start({nullptr}), 0u);
    EXPECT_EQ(m.Start({Samples({}), 1, 44100}), 0u);
    EXPECT_EQ(m.Start({Samples({1}), 0, 44100}), 0u);
    EXPECT_EQ(m.Start({Samples({1}), 1, 0}), 0u);
    EXPECT_EQ(m.Start({Samples({1}), 1, 44100, 1, 0.0f}), 0u);
    EXPECT_EQ(m.Start({Samples({1}), 1, 44100, 1, std::numeric_limits<float>::quiet_NaN()}), 0u);
    // A NaN gain (say from a broken volume setting) is silence, not noise.
    m.Start({Samples({1, 1}), 1, 48000, std::numeric_limits<float>::quiet_NaN()});
    float out[2];
    m.Mix(out, 1);
    EXPECT_EQ(out[0], 0.0f);
}

TEST(DesktopSoundMixer, TooManyVoicesDropTheOldest) {
    SoundMixer m(1);
    const uint64_t first = m.Start({Samples({0.1f}), 1, 1});
    for (size_t i = 0; i < SoundMixer::kMaxVoices; ++i) m.Start({Samples({0.0f}), 1, 1});
    EXPECT_FALSE(m.IsPlaying(first));
    EXPECT_EQ(m.VoiceCount(), SoundMixer::kMaxVoices);
}

}  // namespace
}  // namespace engine::desktop
