// Sound on the desktop: once a frame the sounds the game queued (engine/audio.h) start on
// the software mixer, whose SDL device plays them; every voice's gain follows its source's
// volume and its mixer group's exposed volume parameter, and a playing clip's pitch follows
// its source's. Without a sound device the queue is still drained, silently.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/desktop/sound_mixer.h"

struct SDL_Thread;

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

    // Whether a device plays the sounds; waits for the device to be opened. Main thread.
    bool HasDevice();
    // Main thread, once a frame. The sounds queued while the device opens start once it is
    // open.
    void Update();
    // While the game is paused (minimised) the device is silent.
    void SetPaused(bool paused);

  private:
    struct Tracked {
        uint64_t voice = 0;
        PlayedSound sound;
    };
    float GainOf(const PlayedSound& sound) const;
    // On the opening thread (the main one in the browser).
    void Open();
    // The device's opening is over (with or without a device). Main thread.
    bool Opened();
    // Waits for the opening thread. Main thread.
    void FinishOpening();

    SDL_Thread* opening_ = nullptr;
    std::atomic<bool> opened_{false};
    bool paused_ = false;
    std::vector<PlayedSound> waiting_;  // queued before the device was open
    uint32_t device_ = 0;
    std::unique_ptr<SoundMixer> mixer_;
    std::vector<Tracked> tracked_;
};

}  // namespace engine::desktop
