#include "content/game_audio.h"

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <utility>

#include "content/game_mixer.h"
#include "content/hero_voices.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "game/audio/interface_sounds.h"
#include "game/menus/mixer_volumes.h"

namespace content {

namespace {

constexpr float kMusicVolume = 0.6f;  // under the washer and the buttons
constexpr const char* kMusicObjectName = "Music";

struct Effects {
    ClipPtr spray, splash, sparkle, fanfare;
};

// The sounds on their way: each group on a thread of its own (the song alone on five), so
// what a scene needs first is not held up by what it needs later.
struct Making {
    std::atomic<bool> stop{false};
    std::shared_future<InterfaceClips> interface;
    std::shared_future<Effects> effects;
    std::shared_future<ClipPtr> music;

    Making() {
        const auto start = std::chrono::steady_clock::now();
        music = std::async(std::launch::async, [this, start] {
                    // Nobody waits for the song: the first frames go first.
                    engine::GiveWayToOtherThreads();
                    ClipPtr song = MakeMusicLoop(stop);
                    if (song)
                        engine::Log::Info(engine::Str("content: the music made in ",
                                                      MillisecondsSince(start), " ms"));
                    return song;
                }).share();
        auto clicks = std::make_shared<std::promise<InterfaceClips>>();
        interface = clicks->get_future().share();
        effects = std::async(std::launch::async, [clicks, start] {
                      auto spray = std::async(std::launch::async, MakeSprayLoop);
                      auto fanfare = std::async(std::launch::async, MakeFanfare);
                      clicks->set_value({.click = MakeClick(), .coin = MakeCoin()});
                      Effects e{.splash = MakeSplash(), .sparkle = MakeSparkle()};
                      e.spray = spray.get();
                      e.fanfare = fanfare.get();
                      engine::Log::Info(engine::Str("content: 6 sounds made in ",
                                                    MillisecondsSince(start), " ms"));
                      return e;
                  }).share();
    }

    static long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start)
            .count();
    }
};

// Main thread only.
std::optional<Making>& Slot() {
    static std::optional<Making> making;
    return making;
}

// The first call starts the making.
Making& TheMaking() {
    std::optional<Making>& making = Slot();
    if (!making) making.emplace();
    return *making;
}

}  // namespace

void GameAudio::StartMaking() {
    (void)TheMaking();
    StartMakingHeroVoices();
}

const GameAudio& GameAudio::Get() {
    static const GameAudio all = [] {
        Making& m = TheMaking();
        const Effects& e = m.effects.get();
        const InterfaceClips& i = m.interface.get();
        return GameAudio{.music = m.music.get(),
                         .spray = e.spray,
                         .splash = e.splash,
                         .click = i.click,
                         .coin = i.coin,
                         .sparkle = e.sparkle,
                         .fanfare = e.fanfare};
    }();
    return all;
}

const InterfaceClips& GameAudio::Interface() {
    return TheMaking().interface.get();
}

ClipPtr GameAudio::MusicIfMade() {
    const std::shared_future<ClipPtr>& music = TheMaking().music;
    if (music.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return music.get();
}

void GameAudio::StopMaking() {
    if (!Slot()) return;  // nothing was started
    Making& m = *Slot();
    m.stop = true;
    m.music.wait();
    m.effects.wait();
}

void PlayWhenMade::OnUpdate() {
    ClipPtr clip = made ? made() : nullptr;
    if (!clip) return;
    if (auto* source = GetObject().GetComponent<engine::AudioSource>()) {
        source->clip = std::move(clip);
        source->Play();
    }
    SetEnabled(false);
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
    engine::AudioSource* speaker = AddSpeaker(*music, GameAudio::MusicIfMade(), true);
    speaker->volume = kMusicVolume;
    if (!speaker->clip) music->AddComponent<PlayWhenMade>()->made = GameAudio::MusicIfMade;
}

void AddSceneSounds(engine::World& world) {
    const InterfaceClips& audio = GameAudio::Interface();
    KeepMusicPlaying(world);
    engine::Object* buttons = world.CreateObject("Interface Sounds");
    auto& clicks = *buttons->AddComponent<game::InterfaceSounds>();
    clicks.source = AddSpeaker(*buttons, nullptr);
    clicks.clickClip = audio.click;
    clicks.coinClip = audio.coin;
}

}  // namespace content
