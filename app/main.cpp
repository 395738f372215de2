// The game's entry point: parses the command line, sets up the platform, the log and the
// world, registers the scenes and runs the frame loop.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/autoplay.h"
#include "app/demo_scene.h"
#include "app/desktop_check_scene.h"
#include "app/options.h"
#include "content/scenes.h"
#include "engine/desktop/desktop_loop.h"
#include "engine/desktop/window.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/progress/constants.h"
#include "sdk/rate_prompt/rate_prompt_overlay.h"

namespace {

constexpr const char* kGameName = "washer";

int Run(const app::Options& options) {
    const auto dataDir = engine::ResolveDataDirectory(options.dataDir, kGameName);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "game: cannot create the data directory " << dataDir << ": " << ec.message()
                  << "\n";
        return 1;
    }
    engine::Log::SetFile((dataDir / "game.log").string());

    std::unique_ptr<engine::desktop::Window> window;
    if (!options.headless) {
        std::string error;
        window = engine::desktop::Window::Open(
            {.title = "Washer", .allowOffscreen = !options.screenshot.empty()}, error);
        if (!window) {
            std::cerr << "game: no display for the game window (" << error
                      << "); use --headless to run without one\n";
            return 1;
        }
    } else if (!options.screenshot.empty() || options.fps) {
        engine::Log::Warning("--screenshot and --fps need the window; ignored with --headless");
    }

    engine::DesktopPlatform platform({.dataDir = dataDir,
                                      .offline = options.offline,
                                      .headless = options.headless,
                                      .screenWidth = window ? window->PixelWidth() : 1280,
                                      .screenHeight = window ? window->PixelHeight() : 720});
    // The window runs on the real clock; headless runs keep the fixed step.
    engine::World world(platform, {.fixedStep = window ? 0.0f : 1.0f / 60.0f});
    std::unique_ptr<engine::desktop::DesktopLoop> loop;
    if (window) {
        std::string error;
        loop = engine::desktop::DesktopLoop::Create(*window, world, error);
        if (!loop) {
            std::cerr << "game: the renderer cannot start (" << error << "); use --headless\n";
            return 1;
        }
    }
    engine::Random::InitState(options.seed.value_or(static_cast<uint64_t>(std::time(nullptr))));

    // The game's own scenes first: their build indices are the game's.
    content::RegisterScenes(world);
    world.RegisterScene(app::kDemoSceneName, app::BuildDemoScene);
    world.RegisterScene(app::kDesktopCheckSceneName, app::BuildDesktopCheckScene);
    if (options.level) game::Constants::currentLevel = *options.level;

    const std::string scene = options.scene.empty() ? world.SceneByIndex(0).name : options.scene;
    if (!world.SceneByName(scene).IsValid()) {
        std::cerr << "game: no scene named '" << scene << "'\n";
        return 2;
    }
    if (loop)
        engine::Log::Info(
            engine::Str("desktop run of scene '", scene, "', data in ", dataDir.string()));
    else
        engine::Log::Info(engine::Str("headless run of scene '", scene,
                                      "' at a fixed 1/60 s step, data in ", dataDir.string()));
    world.LoadSceneImmediately(scene);
    // Nobody answers the rate prompt headless or while the bot plays: a simulated player does.
    std::optional<sdk::RateAnswer> rateAnswer;
    if (!loop || options.autoplay) rateAnswer = options.rate;
    sdk::InstallRatePrompt(std::make_unique<sdk::RatePromptOverlay>(
        sdk::RatePromptOverlayOptions{.automaticAnswer = rateAnswer, .title = "Enjoying Washer?"}));
    if (options.autoplay && !app::StartAutoplay(world, {.level = options.level.value_or(1),
                                                        .maxSeconds = options.maxSeconds,
                                                        .levels = options.levels.value_or(1),
                                                        .buyHero = options.buyHero}))
        return 1;
    if (loop) {
        const int status = loop->Run(
            {.frames = options.frames,
             .maxSeconds = options.autoplay ? std::nullopt : options.maxSeconds,
             .screenshot = options.screenshot,
             .printFps = options.fps,
             .stop = [&] {
                 return options.autoplay && app::GetAutoplayState() != app::AutoplayState::Playing;
             }});
        if (options.autoplay)
            return app::GetAutoplayState() == app::AutoplayState::Completed ? 0 : 1;
        return status;
    }
    // Without a goal a run ends after its frames or seconds; a goal (autoplay) must be met
    // before them or the run has failed.
    const int64_t maxFrames =
        options.frames.value_or(options.maxSeconds || options.autoplay ? INT64_MAX : 600);
    while (!platform.QuitRequested()) {
        if (world.GetTime().frameCount >= maxFrames) break;
        if (options.maxSeconds && world.GetTime().unscaledTime >= *options.maxSeconds) break;
        if (options.autoplay && app::GetAutoplayState() != app::AutoplayState::Playing) break;
        world.Step();
    }
    engine::Log::Info(engine::Str("ran ", world.GetTime().frameCount, " frames, ",
                                  world.GetTime().unscaledTime, " s of game time"));
    if (options.autoplay) return app::GetAutoplayState() == app::AutoplayState::Completed ? 0 : 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "game: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::HelpText();
        return 0;
    }
    return Run(parsed.options);
}
