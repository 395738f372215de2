// The desktop game's frame as the player gets it, on whatever OpenGL the machine has (Mesa's
// software renderer under SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1): a gameplay
// frame at 1280x720 while the autoplay sprays (world step, shadows, fog, sky, HUD, sound
// queue), and the start of a level with 16 washable surfaces, from the scene load to its
// first drawn frame. Both need a window; without one they say so and measure nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "content/game_audio.h"
#include "content/gameplay_scene.h"
#include "engine/content_path.h"
#include "engine/desktop/desktop_loop.h"
#include "engine/desktop/gl.h"
#include "engine/desktop/window.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/progress/constants.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

std::filesystem::path Scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("washer-render-bench-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A window, a world on the fixed step (frames repeat exactly) and the game's renderer.
struct Desktop {
    explicit Desktop(const std::string& name)
        : platform([&] {
              engine::DesktopPlatformOptions o;
              o.dataDir = Scratch(name);
              o.screenWidth = kWidth;
              o.screenHeight = kHeight;
              return o;
          }()) {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        engine::Statics::ResetAll();
        std::string why;
        window = engine::desktop::Window::Open(
            {.width = kWidth, .height = kHeight, .vsync = false, .allowOffscreen = true}, why);
        if (!window) {
            error = "no window: " + why;
            return;
        }
        world = std::make_unique<engine::World>(
            platform, engine::WorldOptions{.persistPreferences = false});
        loop = engine::desktop::DesktopLoop::Create(*window, *world, why);
        if (!loop) error = "no renderer: " + why;
        engine::Random::InitState(1);
        content::GameAudio::Get();  // made at start-up, before any scene
        world->RegisterScene(content::kGameplaySceneName, content::BuildGameplayScene);
    }
    ~Desktop() {
        loop.reset();
        world.reset();
        engine::Statics::ResetAll();
        engine::SetContentDirectory({});
    }
    // One frame, drawn and finished.
    void Frame() {
        world->Step();
        window->Present();
        glFinish();
    }

    engine::DesktopPlatform platform;
    std::unique_ptr<engine::desktop::Window> window;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::desktop::DesktopLoop> loop;
    std::string error;
};

void BM_GameplayFrameWhileSpraying(benchmark::State& state) {
    Desktop d("frame");
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    game::Constants::currentLevel = 1;
    d.world->LoadSceneImmediately(content::kGameplaySceneName);
    if (!app::StartAutoplay(*d.world, {.level = 1})) {
        state.SkipWithError("the gameplay scene has no controller");
        return;
    }
    for (int i = 0; i < 60; ++i) d.Frame();  // the bot has its aim and the spray is on
    for (auto _ : state) d.Frame();
    if (app::GetAutoplayState() != app::AutoplayState::Playing)
        state.SkipWithError("the level was over before the frames were: fewer iterations");
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// 5 s of play: level 1 takes the bot about 11 s, so it sprays throughout.
BENCHMARK(BM_GameplayFrameWhileSpraying)->Iterations(300)->Repetitions(5)->UseRealTime()->Unit(
    benchmark::kMillisecond);

// Level 1 of a content folder whose only level has 16 surfaces to wash on a lawn, with a
// few pieces of scenery between them.
std::filesystem::path SixteenSurfaceContent() {
    const auto dir = Scratch("content");
    std::filesystem::create_directories(dir / "levels");
    std::filesystem::create_directory_symlink(engine::ContentPath("catalogue"), dir / "catalogue");
    std::ofstream level(dir / "levels" / "level_01.json");
    level << R"({ "name": "Sixteen", "start": { "position": [0, 1, -6], "euler": [10, 0, 0] },
                 "levelCompleteOn": 90, "desiredAccuracyAmount": 80, "showText": true,
                 "textToShow": "Wash everything", "surfaces": [)";
    for (int i = 0; i < 16; ++i) {
        const int x = i % 4, z = i / 4;
        level << (i ? "," : "") << R"({ "name": "Panel )" << i + 1
              << R"(", "shape": "quad", "size": [2, 1.5], "position": [)" << x * 3 - 4.5
              << ", 1, " << z * 3 + 2 << "] }";
    }
    level << R"(], "scenery": [
        { "name": "Lawn", "shape": "plane", "size": [30, 30], "color": [0.3, 0.55, 0.25, 1] },
        { "name": "Shed", "shape": "box", "position": [-9, 1, 8], "size": [2, 2, 2] },
        { "name": "Tank", "shape": "cylinder", "position": [9, 0.6, 8], "size": [1, 1.2, 1] },
        { "name": "Ball", "shape": "sphere", "position": [0, 0.4, -2], "size": [0.8, 0.8, 0.8] }
      ], "objectToEnable": ["Ball"], "objectToDisable": ["Shed"] })";
    return dir;
}

void BM_SixteenSurfaceLevelStart(benchmark::State& state) {
    Desktop d("start");
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    engine::SetContentDirectory(SixteenSurfaceContent());
    game::Constants::currentLevel = 1;
    // The very first start also has the driver compile its shader variants: the one a
    // player waits for when the game opens on a level.
    const auto cold = std::chrono::steady_clock::now();
    d.world->LoadSceneImmediately(content::kGameplaySceneName);
    d.Frame();
    state.counters["first_ms"] = std::chrono::duration<double, std::milli>(
                                     std::chrono::steady_clock::now() - cold)
                                     .count();
    for (auto _ : state) {
        d.world->LoadSceneImmediately(content::kGameplaySceneName);
        d.Frame();
    }
    const game::GameController* c = game::GameController::Instance();
    if (!c || !c->currentLevelMeta || c->currentLevelMeta->allChangeCounters.size() != 16)
        state.SkipWithError("the level did not start with its 16 surfaces");
}
BENCHMARK(BM_SixteenSurfaceLevelStart)->Repetitions(5)->UseRealTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
