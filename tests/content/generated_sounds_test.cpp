// The game's generated sounds: each is a usable clip of the length it should have, loud
// enough and never clipped, the loops join without a seam, and they come out the same on
// every run.
#include "content/generated_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "content/game_audio.h"

namespace {

using content::ClipPtr;

// The largest step between neighbouring samples, as a measure of how a sound moves.
float LargestStep(const std::vector<float>& s, size_t from, size_t to) {
    float largest = 0;
    for (size_t i = from + 1; i < to; ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    return largest;
}

TEST(GeneratedSoundsTest, EveryClipIsPlayableAudibleAndUnclipped) {
    const struct {
        ClipPtr (*make)();
        const char* name;
        float minSeconds, maxSeconds;
        bool loops;
    } cases[] = {
        {content::MakeSprayLoop, "Spray", 1.5f, 3.0f, true},
        {content::MakeSplash, "Splash", 0.2f, 0.8f, false},
        {content::MakeClick, "Click", 0.02f, 0.15f, false},
        {content::MakeCoin, "Coin", 0.3f, 1.0f, false},
        {content::MakeSparkle, "Sparkle", 0.5f, 1.5f, false},
        {content::MakeFanfare, "Fanfare", 1.0f, 3.0f, false},
        {content::MakeMusicLoop, "Music", 60.0f, 120.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipPtr clip = c.make();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_GE(clip->Length(), c.minSeconds);
        EXPECT_LE(clip->Length(), c.maxSeconds);
        const auto& s = clip->samples;
        float peak = 0;
        double sum = 0;
        for (float v : s) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
            sum += v;
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.8f);  // headroom for several at once
        EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.01);  // no offset
        if (c.loops) {
            // The end runs into the start like any two neighbouring samples.
            const float seam = std::fabs(s.front() - s.back());
            EXPECT_LE(seam, LargestStep(s, 0, s.size()) + 1e-6f) << "a click where it loops";
        } else {
            // One-shots die away to silence rather than stopping mid-sound.
            EXPECT_LT(std::fabs(s.back()), 0.02f * peak + 1e-4f);
        }
    }
}

// Four sections of eight bars, none a copy of another: the song comes round only after a
// minute and a half.
TEST(GeneratedSoundsTest, TheMusicIsFourDifferentEightBarSectionsAndEverythingRepeatsExactly) {
    const ClipPtr music = content::MakeMusicLoop();
    EXPECT_EQ(music->sampleRate, content::kMusicRate);
    const float section = 8 * 4 * 60.0f / 84.0f;
    EXPECT_NEAR(music->Length(), 4 * section, 1e-3f);
    const size_t frames = static_cast<size_t>(section * static_cast<float>(music->sampleRate));
    for (size_t a = 0; a < 4; ++a)
        for (size_t b = a + 1; b < 4; ++b) {
            // Compared a bar into each, clear of the pad's tail from the section before.
            const size_t skip = frames / 8;
            double difference = 0;
            for (size_t i = skip; i < frames; ++i)
                difference +=
                    std::fabs(music->samples[a * frames + i] - music->samples[b * frames + i]);
            EXPECT_GT(difference / static_cast<double>(frames - skip), 0.01)
                << "sections " << a << " and " << b << " sound the same";
        }
    EXPECT_EQ(content::MakeMusicLoop()->samples, music->samples);
    EXPECT_EQ(content::MakeSplash()->samples, content::MakeSplash()->samples);
}

// A game that quits while its song is being made does not wait for the whole song.
TEST(GeneratedSoundsTest, AStoppedSongGivesUp) {
    const std::atomic<bool> stop{true};
    EXPECT_EQ(content::MakeMusicLoop(stop), nullptr);
}

TEST(GeneratedSoundsTest, TheGameMakesEveryOneOnce) {
    const content::GameAudio& audio = content::GameAudio::Get();
    for (const ClipPtr& clip : {audio.music, audio.spray, audio.splash, audio.click, audio.coin,
                                audio.sparkle, audio.fanfare})
        EXPECT_TRUE(clip && !clip->samples.empty());
    EXPECT_EQ(content::GameAudio::Get().music, audio.music);
}

}  // namespace
