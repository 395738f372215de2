// The gameplay scene's sounds: the music and the buttons' as in every scene, and the
// washer's (from the gun).
#include "content/game_audio.h"
#include "content/gameplay_scene_builder.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "game/audio/washer_sounds.h"

namespace content {

void GameplaySceneBuilder::BuildSounds(engine::Object& gun) {
    // A level waits for its sounds (made long before anyone gets here), the song among them.
    const GameAudio& audio = GameAudio::Get();
    AddSceneSounds(world_);
    engine::Object* washer = Create("Washer Sounds", &gun);
    auto& sounds = *washer->AddComponent<game::WasherSounds>();
    auto* hiss = AddSpeaker(*Create("Spray Hiss", washer), audio.spray);
    hiss->loop = true;
    sounds.spray = hiss;
    sounds.effects = AddSpeaker(*Create("Washer Effects", washer), nullptr);
    sounds.splashClip = audio.splash;
    sounds.sparkleClip = audio.sparkle;
    sounds.fanfareClip = audio.fanfare;
    for (const NozzleLook& look : kNozzles)
        sounds.nozzleSounds.push_back({.pitch = look.hissPitch, .volume = look.hissVolume});
}

}  // namespace content
