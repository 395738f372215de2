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
#include "game/menus/mixer_volumes.h"

namespace content {

namespace {

constexpr float kMusicVolume = 0.6f;  // under the washer and the buttons
constexpr const char* kMusicObjectName = "Music";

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

void KeepMusicPlaying(engine::World& world) {
    // One player for the whole run, from the first scene on: a scene change neither stops
    // the song nor starts it again from its first bar.
    if (world.Find(kMusicObjectName)) return;
    // The player's volumes from the first note, not only once the menu sets them.
    game::ApplyStoredVolumes(GameMixer(), world.Prefs());
    engine::Object* music = world.CreateObject(kMusicObjectName);
    world.DontDestroyOnLoad(music);
    AddSpeaker(*music, GameAudio::Get().music, true)->volume = kMusicVolume;
}

void AddSceneSounds(engine::World& world) {
    const GameAudio& audio = GameAudio::Get();
    KeepMusicPlaying(world);
    engine::Object* buttons = world.CreateObject("Interface Sounds");
    auto& clicks = *buttons->AddComponent<game::InterfaceSounds>();
    clicks.source = AddSpeaker(*buttons, nullptr);
    clicks.clickClip = audio.click;
    clicks.coinClip = audio.coin;
}

}  // namespace content
