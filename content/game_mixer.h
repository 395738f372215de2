// The game's audio mixer, one for the run: the music and sound groups every source sends
// to, each with the exposed volume the settings drive ("MusicSFXVolume", "SoundSFXVolume";
// the desktop's sound output applies them).
#pragma once

#include <memory>

namespace engine {
class AudioMixer;
struct AudioMixerGroup;
}  // namespace engine

namespace content {

inline constexpr const char* kMusicGroup = "MusicSFX";
inline constexpr const char* kSoundGroup = "SoundSFX";

std::shared_ptr<engine::AudioMixer> GameMixer();
std::shared_ptr<engine::AudioMixerGroup> MixerGroup(const char* name);

}  // namespace content
