/*
 * Reads both volumes through the checked readers and passes them to the mixer. The main menu and
 * the settings panel use the same two functions, so they work from the same corrected values.
 */
#include "game/menus/mixer_volumes.h"

#include "engine/audio.h"
#include "engine/preferences.h"
#include "game/progress/checked_preferences.h"

namespace game {

float StoredMusicVolume(const engine::Preferences& prefs) {
    return checked::MusicVolume(prefs);
}

float StoredSoundVolume(const engine::Preferences& prefs) {
    return checked::SoundVolume(prefs);
}

void ApplyStoredVolumes(const std::shared_ptr<engine::AudioMixer>& mixer,
                        const engine::Preferences& prefs) {
    if (!mixer) return;
    mixer->SetFloat(kMusicVolumeParameter, StoredMusicVolume(prefs));
    mixer->SetFloat(kSoundVolumeParameter, StoredSoundVolume(prefs));
}

}  // namespace game
