/*
 * Builds one shared mixer on first request and looks groups up by name in it, so either function
 * may be called first.
 */
#include "content/game_mixer.h"

#include "engine/audio.h"
#include "engine/statics.h"
#include "game/menus/mixer_volumes.h"

namespace content {

std::shared_ptr<engine::AudioMixer> GameMixer() {
    static std::shared_ptr<engine::AudioMixer> mixer;
    static const engine::StaticReset staticsReset([] { mixer.reset(); });
    // Checked on every call, not built in the static's initialiser, so after the reset above
    // empties it the next call makes a new mixer with both groups.
    if (!mixer) {
        mixer = std::make_shared<engine::AudioMixer>("Game");
        mixer->AddGroup(kMusicGroup);
        mixer->AddGroup(kSoundGroup);
        mixer->ExposeParameter(game::kMusicVolumeParameter, 1.0f);
        mixer->ExposeParameter(game::kSoundVolumeParameter, 1.0f);
    }
    return mixer;
}

std::shared_ptr<engine::AudioMixerGroup> MixerGroup(const char* name) {
    return GameMixer()->FindGroup(name);
}

}  // namespace content
