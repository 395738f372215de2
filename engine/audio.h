// Audio: clips of samples, sources that play them (one-shots and a playing clip), and
// mixers with exposed float parameters (the music and sound volumes). Nothing is heard
// here: played sounds wait in a queue that the desktop's sound backend drains.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1

    float Length() const {
        if (sampleRate <= 0 || channels <= 0) return 0.0f;
        return static_cast<float>(samples.size() / static_cast<size_t>(channels)) /
               static_cast<float>(sampleRate);
    }
};

class AudioMixer;

// A bus of a mixer that sources send their sound to.
struct AudioMixerGroup {
    std::string name;
    std::weak_ptr<AudioMixer> mixer;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
  public:
    explicit AudioMixer(std::string name = "Mixer") : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

    // Makes a parameter settable from code, starting at its default.
    void ExposeParameter(std::string name, float defaultValue);
    // False (and no change) for a parameter that is not exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Back to the default; false when not exposed.
    bool ClearFloat(std::string_view name);

    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name);
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

  private:
    struct Parameter {
        float value = 0, defaultValue = 0;
    };
    std::string name_;
    std::map<std::string, Parameter, std::less<>> parameters_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
};

class AudioSource;

// One sound started by a source, as the backend receives it.
struct PlayedSound {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // the source's volume times the one-shot's scale
    float pitch = 1;
    bool oneShot = true;
    bool loop = false;
    std::shared_ptr<AudioMixerGroup> group;
    Ref<AudioSource> source;
};

class AudioQueue {
  public:
    // Oldest first; the queue forgets what it held.
    static std::vector<PlayedSound> Drain();
    static size_t Size();
    // Without a backend draining it, the oldest sounds are dropped beyond this many.
    static constexpr size_t kCapacity = 256;

  private:
    friend class AudioSource;
    static void Push(PlayedSound sound);
};

class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return playing_ && !paused_; }
    float PlaybackTime() const { return time_; }
    // Plays the clip once over whatever else plays; the volume scale multiplies `volume`.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    bool playing_ = false, paused_ = false;
    float time_ = 0;
};

}  // namespace engine
