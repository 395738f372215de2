#include "content/game_audio.h"

#include <chrono>
#include <future>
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
    // Each on a thread of its own: the music alone takes about half the time.
    auto music = std::async(std::launch::async, MakeMusicLoop);
    auto spray = std::async(std::launch::async, MakeSprayLoop);
    auto fanfare = std::async(std::launch::async, MakeFanfare);
    GameAudio a;
    a.splash = MakeSplash();
    a.click = MakeClick();
    a.coin = MakeCoin();
    a.sparkle = MakeSparkle();
    a.music = music.get();
    a.spray = spray.get();
    a.fanfare = fanfare.get();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    engine::Log::Info(engine::Str("content: 7 sounds made in ", ms, " ms"));
    return a;
}

// Main thread only: the first call starts the making, on a thread of its own.
std::shared_future<GameAudio>& Making() {
    static std::shared_future<GameAudio> making;
    if (!making.valid()) making = std::async(std::launch::async, Make).share();
    return making;
}

}  // namespace

void GameAudio::StartMaking() {
    (void)Making();
}

const GameAudio& GameAudio::Get() {
    return Making().get();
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
