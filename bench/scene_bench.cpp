// Starting a level: the gameplay scene built from the shipped level files and model files,
// then its first frame, in which the level's surfaces lay out their texels and counters
// count them. Level 4 has sixteen washable surfaces, models among them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/gameplay_scene.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/progress/constants.h"

namespace {

void BM_LevelStart(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::DesktopPlatformOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "washer-scene-bench";
    o.headless = true;
    std::filesystem::create_directories(o.dataDir);
    engine::DesktopPlatform platform(o);
    size_t surfaces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Statics::ResetAll();
        engine::WorldOptions options;
        options.persistPreferences = false;
        auto world = std::make_unique<engine::World>(platform, options);
        world->RegisterScene(content::kGameplaySceneName, content::BuildGameplayScene);
        game::Constants::currentLevel = static_cast<int>(state.range(0));
        state.ResumeTiming();
        world->LoadSceneImmediately(content::kGameplaySceneName);
        world->StepFrames(1);
        state.PauseTiming();
        if (auto* c = game::GameController::Instance(); c && c->currentLevelMeta)
            surfaces = c->currentLevelMeta->paintableTextures.size();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["surfaces"] = static_cast<double>(surfaces);
    engine::Statics::ResetAll();
}
BENCHMARK(BM_LevelStart)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
