// Sound on the desktop: once a frame the sounds the game queued (engine/audio.h) start on
// the software mixer, whose SDL device plays them; every voice's gain follows its source's
// volume and its mixer group's exposed volume parameter, and a playing clip's pitch follows
// its source's. Without a sound device the queue is still drained, silently.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/desktop/sound_mixer.h"

namespace engine::desktop {

// The gain a mixer group puts on its sounds: the group's mixer parameter named after it
// with "Volume" appended ("MusicSFX" -> "MusicSFXVolume"), times "MasterVolume", where
// exposed; each is a linear factor (0 silent, 1 as recorded). 1 without a group or mixer.
float GroupGain(const AudioMixerGroup* group);

class AudioOutput {
  public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool HasDevice() const { return device_ != 0; }
    // Main thread, once a frame.
    void Update();
    // While the game is paused (minimised) the device is silent.
    void SetPaused(bool paused);

  private:
    struct Tracked {
        uint64_t voice = 0;
        PlayedSound sound;
    };
    float GainOf(const PlayedSound& sound) const;

    uint32_t device_ = 0;
    std::unique_ptr<SoundMixer> mixer_;
    std::vector<Tracked> tracked_;
};

}  // namespace engine::desktop
