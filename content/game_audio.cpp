#include "content/game_audio.h"

#include <chrono>

#include "engine/log.h"

namespace content {

namespace {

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

}  // namespace content
