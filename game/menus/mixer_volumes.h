// The music and sound volumes as the mixer hears them: the two exposed parameters the
// settings drive, and applying the stored values to them.
#pragma once

#include <memory>

namespace engine {
class AudioMixer;
class Preferences;
}  // namespace engine

namespace game {

inline constexpr const char* kMusicVolumeParameter = "MusicSFXVolume";
inline constexpr const char* kSoundVolumeParameter = "SoundSFXVolume";

float StoredMusicVolume(const engine::Preferences& prefs);
float StoredSoundVolume(const engine::Preferences& prefs);
// The stored values reach the mixer as they are (1 each when nothing was stored); one outside
// 0 to 1, or no number, is reported and brought into range.
void ApplyStoredVolumes(const std::shared_ptr<engine::AudioMixer>& mixer,
                        const engine::Preferences& prefs);

}  // namespace game
