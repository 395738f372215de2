#include "content/game_audio.h"

#include <chrono>

#include "engine/log.h"
#include "engine/statics.h"

namespace content {

namespace {

constexpr const char* kMusicVolume = "MusicSFXVolume";
constexpr const char* kSoundVolume = "SoundSFXVolume";

GameAudio Make() {
    const auto start = std::chrono::steady_clock::now();
    GameAudio a;
    a.mixer = std::make_shared<engine::AudioMixer>("Game Mixer");
    a.mixer->ExposeParameter(kMusicVolume, 1);
    a.mixer->ExposeParameter(kSoundVolume, 1);
    a.musicGroup = a.mixer->AddGroup("MusicSFX");
    a.soundGroup = a.mixer->AddGroup("SoundSFX");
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
    static const bool registered = [] {
        engine::Statics::OnReset([] {
            audio.mixer->ClearFloat(kMusicVolume);
            audio.mixer->ClearFloat(kSoundVolume);
        });
        return true;
    }();
    (void)registered;
    return audio;
}

}  // namespace content
