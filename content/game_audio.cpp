#include "content/game_audio.h"

#include <chrono>
#include <utility>

#include "content/game_mixer.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/audio/interface_sounds.h"

namespace content {

namespace {

constexpr float kMusicVolume = 0.6f;  // under the washer and the buttons

GameAudio Make() {
    const auto start = std::chrono::steady_clock::now();
    GameAudio a;
    a.music = MakeMusicLoop();
    a.spray = MakeSprayLoop();
    a.splash = MakeSplash();
    a.click = MakeClick();
    a.coin = MakeCoin();
    a.sparkle = MakeSparkle();
    a.fanfare = MakeFanfare();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    engine::Log::Info(engine::Str("content: 7 sounds made in ", ms, " ms"));
    return a;
}

}  // namespace

const GameAudio& GameAudio::Get() {
    static const GameAudio audio = Make();
    return audio;
}

engine::AudioSource* AddSpeaker(engine::Object& o, ClipPtr clip, bool music) {
    auto* s = o.AddComponent<engine::AudioSource>();
    s->clip = std::move(clip);
    s->outputAudioMixerGroup = MixerGroup(music ? kMusicGroup : kSoundGroup);
    s->loop = music;
    s->playOnAwake = music;
    return s;
}

void AddSceneSounds(engine::World& world) {
    const GameAudio& audio = GameAudio::Get();
    AddSpeaker(*world.CreateObject("Music"), audio.music, true)->volume = kMusicVolume;
    engine::Object* buttons = world.CreateObject("Interface Sounds");
    auto& clicks = *buttons->AddComponent<game::InterfaceSounds>();
    clicks.source = AddSpeaker(*buttons, nullptr);
    clicks.clickClip = audio.click;
    clicks.coinClip = audio.coin;
}

}  // namespace content
