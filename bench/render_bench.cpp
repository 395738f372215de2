// The desktop game's frame as the player gets it, on whatever OpenGL the machine has (Mesa's
// software renderer under SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1): a gameplay
// frame at 1280x720 while the autoplay sprays (world step, shadows, fog, sky, HUD, sound
// queue), alone and as the game shows it, with its services and the ad networks' banner
// strip over the top of the frame; and the start of level 4, whose 16 washable surfaces
// include models, from the scene load to its first drawn frame. All need a window; without
// one they say so and measure nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ad_networks.h"
#include "app/autoplay.h"
#include "app/options.h"
#include "app/remote_config.h"
#include "app/services.h"
#include "content/game_audio.h"
#include "content/gameplay_scene.h"
#include "engine/desktop/desktop_loop.h"
#include "engine/desktop/frame_times.h"
#include "engine/desktop/gl.h"
#include "engine/desktop/window.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/gameplay/controls.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/progress/constants.h"
#include "sdk/consent/consent_form_overlay.h"
#include "sdk/consent/simulated_consent.h"
#include "sdk/service_thread.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

std::filesystem::path Scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("washer-render-bench-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A window, a world on the fixed step (frames repeat exactly) and the game's renderer; with
// `services`, the consent, analytics, remote configuration and ad networks the game installs
// for an autoplay run in the window, else only a consent that leaves the frames alone.
struct Desktop {
    explicit Desktop(const std::string& name, bool services = false)
        : dataDir(Scratch(name)), platform([&] {
              engine::DesktopPlatformOptions o;
              o.dataDir = dataDir;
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
        world = std::make_unique<engine::World>(platform,
                                                engine::WorldOptions{.persistPreferences = false});
        loop = engine::desktop::DesktopLoop::Create(*window, *world, game::DesktopControls(), why);
        if (!loop) error = "no renderer: " + why;
        engine::Random::InitState(1);
        engine::Input::SetTouchPresent(true);  // as the game does for the bot
        if (services) {
            const app::Options options{.autoplay = true, .seed = 1};
            app::InstallRemoteConfig(options, dataDir);
            app::InstallServices(options, dataDir, *world);
        } else {
            // A player the consent rules leave alone: no consent form is drawn over the
            // frames when the level's ad manager starts.
            sdk::consent::InstallConsent(std::make_unique<sdk::consent::SimulatedConsent>(
                sdk::consent::SimulatedConsentSettings{.inEea = false}));
        }
        content::GameAudio::Get();  // made at start-up, before any scene
        world->RegisterScene(content::kGameplaySceneName, content::BuildGameplayScene);
    }
    ~Desktop() {
        loop.reset();
        world.reset();
        engine::Statics::ResetAll();
    }
    // One frame, drawn and finished.
    void Frame() {
        world->Step();
        window->Present();
        glFinish();
    }
    // One frame after the services have answered, as the game's fixed-step runs take them.
    void AnsweredFrame() {
        sdk::ServiceThread::WaitAllIdle(std::chrono::seconds(15));
        Frame();
    }

    std::filesystem::path dataDir;
    engine::DesktopPlatform platform;
    std::unique_ptr<engine::desktop::Window> window;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::desktop::DesktopLoop> loop;
    std::string error;
};

// Times `state`'s frames while the bot sprays: their rate, median and 99th percentile. What
// `holds` says of the screen (when given) must still be true after them.
void TimeSprayingFrames(benchmark::State& state, Desktop& d, const std::function<bool()>& holds) {
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        d.Frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (app::GetAutoplayState() != app::AutoplayState::Playing)
        state.SkipWithError("the level was over before the frames were: fewer iterations");
    else if (holds && !holds())
        state.SkipWithError("the banner went away during the frames");
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // A player feels the slow frames as much as the typical one.
    state.counters["median_ms"] = engine::desktop::FramePercentile(ms, 0.5);
    state.counters["p99_ms"] = engine::desktop::FramePercentile(ms, 0.99);
}

// The level of state.range(0) with the bot playing, or why not.
std::string StartSpraying(benchmark::State& state, Desktop& d) {
    if (!d.error.empty()) return d.error;
    const int level = static_cast<int>(state.range(0));
    game::Constants::currentLevel = level;
    d.world->LoadSceneImmediately(content::kGameplaySceneName);
    if (!app::StartAutoplay(*d.world, {.level = level}))
        return "the gameplay scene has no controller";
    return {};
}

// Frames while the bot sprays on level state.range(0): level 1 takes it about 11 s and
// level 4 (16 surfaces, models among them) about 12 s, so 5 s of play is spraying throughout.
void BM_GameplayFrameWhileSpraying(benchmark::State& state) {
    Desktop d("frame");
    if (const std::string why = StartSpraying(state, d); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) d.Frame();  // the bot has its aim and the spray is on
    TimeSprayingFrames(state, d, nullptr);
}
// The CPU column is the whole process's (the software renderer's threads too): pinned to one
// core, the frame time a player on one core gets, whatever else the machine runs.
BENCHMARK(BM_GameplayFrameWhileSpraying)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(300)
    ->Repetitions(5)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same frames as the player sees them: the remote configuration, the consent form (it
// answers itself, as for the bot in the window) and the ad networks' banner, which arrives
// some 4 s into the level and stays over the top of the frame. The timed frames start once
// it is up and nothing full-screen covers the level.
void BM_GameplayFrameWithBanner(benchmark::State& state) {
    Desktop d("banner", true);
    if (const std::string why = StartSpraying(state, d); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const auto bannerAlone = [] {
        return app::BannerShowing() && !app::FullScreenAdShowing() &&
               !sdk::consent::ConsentFormOverlay::Current();
    };
    for (int i = 0; i < 20 * 60 && !bannerAlone(); ++i) d.AnsweredFrame();
    if (!bannerAlone()) {
        state.SkipWithError("no banner came up within 20 s of play");
        return;
    }
    for (int i = 0; i < 10; ++i) d.Frame();  // its strip is laid out and its text cached
    TimeSprayingFrames(state, d, bannerAlone);
}
BENCHMARK(BM_GameplayFrameWithBanner)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(300)
    ->Repetitions(5)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_SixteenSurfaceLevelStart(benchmark::State& state) {
    Desktop d("start");
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    game::Constants::currentLevel = 4;  // the shipped level with 16 surfaces, models among them
    // The very first start also has the driver compile its shader variants: the one a
    // player waits for when the game opens on a level.
    const auto cold = std::chrono::steady_clock::now();
    d.world->LoadSceneImmediately(content::kGameplaySceneName);
    d.Frame();
    state.counters["first_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cold).count();
    for (auto _ : state) {
        d.world->LoadSceneImmediately(content::kGameplaySceneName);
        d.Frame();
    }
    const game::GameController* c = game::GameController::Instance();
    if (!c || !c->currentLevelMeta || c->currentLevelMeta->allChangeCounters.size() != 16)
        state.SkipWithError("the level did not start with its 16 surfaces");
}
BENCHMARK(BM_SixteenSurfaceLevelStart)
    ->Repetitions(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
