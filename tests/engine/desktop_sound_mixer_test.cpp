#include "engine/desktop/sound_mixer.h"

#include <gtest/gtest.h>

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
    m.Start({Samples({0.9f, 0.9f}), 1, 10});
    float out[4];
    m.Mix(out, 2);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // 1.1 clipped
    EXPECT_FLOAT_EQ(out[1], 0.7f);
}

TEST(DesktopSoundMixer, ResamplesByRateAndPitch) {
    SoundMixer m(8);
    // A 4 Hz clip on an 8 Hz device at pitch 1 takes two device frames per clip frame,
    // the one in between interpolated.
    m.Start({Samples({0.0f, 1.0f}), 1, 4});
    float out[8];
    m.Mix(out, 4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[4], 1.0f);
    // Pitch 2 plays the same clip at the device's rate.
    SoundMixer fast(8);
    fast.Start({Samples({0.0f, 1.0f}), 1, 4, 1, 2.0f});
    fast.Mix(out, 4);
    EXPECT_FLOAT_EQ(out[2], 1.0f);
    EXPECT_EQ(fast.VoiceCount(), 0u);
    // A playing voice takes a new pitch from where it is; one that cannot play is ignored.
    SoundMixer live(8);
    const uint64_t id = live.Start({Samples({0.0f, 1.0f, 0.0f, 1.0f}), 1, 4, 1, 1, true});
    live.Mix(out, 1);  // at clip frame 0.5
    live.SetPitch(id, 2.0f);
    live.SetPitch(id, 0.0f);
    live.SetPitch(id, std::numeric_limits<float>::quiet_NaN());
    live.Mix(out, 2);
    EXPECT_FLOAT_EQ(out[0], 0.5f);  // frame 0.5
    EXPECT_FLOAT_EQ(out[2], 0.5f);  // frame 1.5: a whole clip frame per device frame now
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
