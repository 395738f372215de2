// The game's sounds and the mixer they play through, made once when the game starts: the
// music goes to the group "MusicSFX" and every other sound to "SoundSFX", so the settings'
// exposed volumes "MusicSFXVolume" and "SoundSFXVolume" (1 as made) turn each up or down.
#pragma once

#include <memory>

#include "content/generated_sounds.h"
#include "engine/audio.h"

namespace content {

struct GameAudio {
    std::shared_ptr<engine::AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> musicGroup, soundGroup;
    ClipPtr music, spray, splash, click, coin, sparkle, fanfare;

    // Made on first use (the game asks at start-up, so no scene waits for it). Resetting
    // the statics (tests) puts the volumes back to 1.
    static const GameAudio& Get();
};

}  // namespace content
