/*
 * Checks how sources hand sounds to a shared queue, how long a clip counts as playing, and how a
 * mixer exposes its parameters. One-shots go from a source into AudioQueue, which has no backend
 * here, so the tests drain it or watch it fill. Playback time advances with world steps, so no
 * real audio device or waiting is needed. The mixer test stands apart and needs no world.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>

#include "engine/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class AudioTest : public testing_support::WorldTest {
  protected:
    std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->sampleRate = 1000;
        // At 1000 samples per second the sample count equals the length in milliseconds, so 0.5
        // seconds gives 500 silent samples.
        clip->samples.assign(static_cast<size_t>(seconds * 1000), 0.0f);
        return clip;
    }
};

TEST_F(AudioTest, OneShotsQueueWithTheirVolumeUntilDrained) {
    auto mixer = std::make_shared<AudioMixer>("Game");
    auto sfx = mixer->AddGroup("SFX");
    auto* source = world().CreateObject("speaker")->AddComponent<AudioSource>();
    source->outputAudioMixerGroup = sfx;
    source->volume = 0.5f;
    // The queued volume is the source's volume times the scale given here: 0.5 * 0.8 = 0.4.
    source->PlayOneShot(Clip("coin", 0.2f), 0.8f);
    source->PlayOneShot(Clip("buy", 0.2f));
    source->PlayOneShot(nullptr);  // logged, nothing queued
    // Muting applies at the moment of the call: the clip never enters the queue, while the two
    // queued earlier stay. Four calls therefore leave two entries.
    source->mute = true;
    source->PlayOneShot(Clip("muted", 0.2f));
    auto played = AudioQueue::Drain();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip->name, "coin");
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
    EXPECT_EQ(played[0].group, sfx);
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_EQ(played[0].source, source);
    EXPECT_EQ(played[1].clip->name, "buy");
    EXPECT_EQ(AudioQueue::Size(), 0u);
}

TEST_F(AudioTest, QueueKeepsOnlyTheNewestWithoutABackend) {
    auto* source = world().CreateObject("speaker")->AddComponent<AudioSource>();
    auto clip = Clip("tick", 0.1f);
    // Ten more than fit are queued with nobody draining, so the size must stop at the capacity
    // instead of growing.
    for (size_t i = 0; i < AudioQueue::kCapacity + 10; ++i) source->PlayOneShot(clip, 1.0f);
    EXPECT_EQ(AudioQueue::Size(), AudioQueue::kCapacity);
}

TEST_F(AudioTest, PlayedClipEndsAfterItsLengthUnlessLooping) {
    auto* source = world().CreateObject("music")->AddComponent<AudioSource>();
    source->clip = Clip("theme", 0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(0.6f);
    EXPECT_FALSE(source->IsPlaying());
    source->loop = true;
    source->Play();
    // 1.2 seconds is more than two lengths of the 0.5 second clip, so a loop that restarted just
    // once would be caught.
    StepSeconds(1.2f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioMixer, ExposedParametersOnly) {
    auto mixer = std::make_shared<AudioMixer>("Game");
    mixer->ExposeParameter("MusicSFXVolume", 0);
    // Starting from -1 shows that the read really wrote the 0.
    float v = -1;
    EXPECT_TRUE(mixer->GetFloat("MusicSFXVolume", v));
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_TRUE(mixer->SetFloat("MusicSFXVolume", 1));
    EXPECT_TRUE(mixer->GetFloat("MusicSFXVolume", v));
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_FALSE(mixer->SetFloat("Nope", 1));
    EXPECT_FALSE(mixer->GetFloat("Nope", v));
    EXPECT_FLOAT_EQ(v, 1);  // untouched on a miss
    // Clearing drops the value 1 set above and brings back the 0 given when the parameter was
    // exposed.
    EXPECT_TRUE(mixer->ClearFloat("MusicSFXVolume"));
    EXPECT_TRUE(mixer->GetFloat("MusicSFXVolume", v));
    EXPECT_FLOAT_EQ(v, 0);
    const auto sfx = mixer->AddGroup("SFX");
    EXPECT_EQ(mixer->FindGroup("SFX"), sfx);
    // Adding a name twice returns the existing group. The group's link to its mixer has to be
    // locked before use, so it does not keep the mixer alive.
    EXPECT_EQ(mixer->AddGroup("SFX"), sfx);
    EXPECT_EQ(mixer->FindGroup("SFX")->mixer.lock(), mixer);
}

}  // namespace
}  // namespace engine
