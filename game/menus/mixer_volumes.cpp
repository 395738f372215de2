#include "game/menus/mixer_volumes.h"

#include "engine/audio.h"
#include "engine/preferences.h"
#include "game/progress/preference_keys.h"

namespace game {

float StoredMusicVolume(const engine::Preferences& prefs) {
    return prefs.GetFloat(prefkeys::kMusicSFXValue, prefkeys::kMusicSFXValueDefault);
}

float StoredSoundVolume(const engine::Preferences& prefs) {
    return prefs.GetFloat(prefkeys::kSoundSFXValue, prefkeys::kSoundSFXValueDefault);
}

void ApplyStoredVolumes(const std::shared_ptr<engine::AudioMixer>& mixer,
                        const engine::Preferences& prefs) {
    if (!mixer) return;
    mixer->SetFloat(kMusicVolumeParameter, StoredMusicVolume(prefs));
    mixer->SetFloat(kSoundVolumeParameter, StoredSoundVolume(prefs));
}

}  // namespace game
