// The gameplay scene's sounds: the music, the washer's (from the gun) and the buttons'.
#include "content/game_audio.h"
#include "content/game_mixer.h"
#include "content/gameplay_scene_builder.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "game/audio/interface_sounds.h"
#include "game/audio/washer_sounds.h"

namespace content {

namespace {

constexpr float kMusicVolume = 0.6f;  // under the washer, which is what the player listens to

engine::AudioSource* Speaker(engine::Object& o, ClipPtr clip, bool music = false) {
    auto* s = o.AddComponent<engine::AudioSource>();
    s->clip = std::move(clip);
    s->outputAudioMixerGroup = MixerGroup(music ? kMusicGroup : kSoundGroup);
    s->loop = music;
    s->playOnAwake = music;
    return s;
}

}  // namespace

void GameplaySceneBuilder::BuildSounds(engine::Object& gun) {
    const GameAudio& audio = GameAudio::Get();
    Speaker(*Create("Music"), audio.music, true)->volume = kMusicVolume;

    engine::Object* washer = Create("Washer Sounds", &gun);
    auto& sounds = *washer->AddComponent<game::WasherSounds>();
    auto* hiss = Speaker(*Create("Spray Hiss", washer), audio.spray);
    hiss->loop = true;
    sounds.spray = hiss;
    sounds.effects = Speaker(*Create("Washer Effects", washer), nullptr);
    sounds.splashClip = audio.splash;
    sounds.sparkleClip = audio.sparkle;
    sounds.fanfareClip = audio.fanfare;
    for (const NozzleLook& look : kNozzles)
        sounds.nozzleSounds.push_back({.pitch = look.hissPitch, .volume = look.hissVolume});

    engine::Object* buttons = Create("Interface Sounds");
    auto& clicks = *buttons->AddComponent<game::InterfaceSounds>();
    clicks.source = Speaker(*buttons, nullptr);
    clicks.clickClip = audio.click;
    clicks.coinClip = audio.coin;
}

}  // namespace content
