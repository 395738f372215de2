// The game's entry point: parses the command line, sets up the platform, the log and the
// world, registers the scenes and runs the frame loop.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/autoplay.h"
#include "app/demo_scene.h"
#include "app/desktop_check_scene.h"
#include "app/options.h"
#include "app/presser.h"
#include "app/services.h"
#include "content/game_audio.h"
#include "content/level_file.h"
#include "content/scenes.h"
#include "engine/content_path.h"
#include "engine/desktop/desktop_loop.h"
#include "engine/desktop/window.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/ads/ads_meta_remote.h"
#include "game/progress/constants.h"
#include "sdk/remote_config/document_remote_config.h"
#include "sdk/remote_config/http_get.h"
#include "sdk/service_thread.h"

namespace {

constexpr const char* kGameName = "washer";

// A run that was to press buttons has failed when it ended before the last press.
int ButtonPressStatus(int status) {
    const auto left = app::ButtonPressesLeft();
    if (left.empty()) return status;
    engine::Log::Error("game: the run ended before --press could press '" + left.front() + "'");
    return 1;
}

// What keeps the game from starting at its first level, said of the right thing: no content
// folder at all, or one whose first level is missing or cannot be read. Empty when it can.
std::string FirstLevelProblem() {
    namespace fs = std::filesystem;
    const fs::path levels = engine::ContentPath("levels");
    const fs::path first = engine::ContentPath(content::LevelFileName(1));
    std::error_code ec;
    if (!fs::is_directory(levels, ec))
        return engine::Str("no content folder with levels at ", engine::ContentDirectory(),
                           " (set WASHER_CONTENT_DIR to the game's content folder)");
    const fs::file_status status = fs::status(first, ec);
    if (!fs::exists(status))
        return engine::Str("the first level ", first, " is missing; the game starts with it");
    if (!fs::is_regular_file(status))
        return engine::Str("the first level ", first, " is not a file");
    if (!std::ifstream(first).is_open())
        return engine::Str("the first level ", first, " cannot be read (",
                           std::error_code(errno, std::generic_category()).message(), ")");
    return {};
}

int Run(const app::Options& options) {
    if (const std::string problem = FirstLevelProblem(); !problem.empty()) {
        std::cerr << "game: " << problem << "\n";
        return 1;
    }
    const auto dataDir = engine::ResolveDataDirectory(options.dataDir, kGameName);
    if (const std::string problem = engine::PrepareDataDirectory(dataDir); problem.empty())
        engine::Log::SetFile((dataDir / "game.log").string());
    else
        std::cerr << "game: cannot write the data directory " << dataDir << " (" << problem
                  << "); playing on without saving progress, settings or the log\n";

    // The remote ad configuration: a file given on the command line must be usable before
    // the game starts; an address is fetched later, off the main thread.
    namespace rc = sdk::remote_config;
    // Only a document the game takes is served and cached.
    const rc::DocumentCheck takes = [](const nlohmann::json& document) {
        return game::AdsMetaRemote::RefusalOf(document);
    };
    if (!options.remoteConfig.empty() && !rc::IsHttpAddress(options.remoteConfig)) {
        const std::string problem =
            rc::DocumentRemoteConfig::CheckDocumentFile(options.remoteConfig, takes);
        if (!problem.empty()) {
            std::cerr << "game: --remote-config " << options.remoteConfig << " " << problem << "\n";
            return 2;
        }
    }
    rc::InstallRemoteConfig(
        std::make_unique<rc::DocumentRemoteConfig>(rc::DocumentRemoteConfigOptions{
            .source = options.remoteConfig,
            .cacheFile = dataDir / rc::DocumentRemoteConfig::kCacheFileName,
            .offline = options.offline,
            .check = takes}));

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
    }

    engine::DesktopPlatform platform({.dataDir = dataDir,
                                      .offline = options.offline,
                                      .headless = options.headless,
                                      .screenWidth = window ? window->PixelWidth() : 1280,
                                      .screenHeight = window ? window->PixelHeight() : 720});
    // The window runs on the real clock; headless runs keep the fixed step, and so do
    // screenshots, so that frame N is the same picture on every run.
    const bool realClock = window && options.screenshot.empty();
    engine::World world(platform, {.fixedStep = realClock ? 0.0f : 1.0f / 60.0f});
    std::unique_ptr<engine::desktop::DesktopLoop> loop;
    if (window) {
        std::string error;
        loop = engine::desktop::DesktopLoop::Create(*window, world, error);
        if (!loop) {
            std::cerr << "game: the renderer cannot start (" << error << "); use --headless\n";
            return 1;
        }
    }
    // The touch controls stand on screen for a touch screen (the loop looks for one), when
    // asked, and for the bot, which plays with fingers as on the phone.
    if (options.touch || options.headless || options.autoplay) engine::Input::SetTouchPresent(true);
    engine::Random::InitState(options.seed.value_or(static_cast<uint64_t>(std::time(nullptr))));
    app::InstallServices(options, dataDir, world);

    // The sounds are made now, so no scene waits for them.
    content::GameAudio::Get();
    // The game's own scenes first: their build indices are the game's.
    content::RegisterScenes(world);
    world.RegisterScene(app::kDemoSceneName, app::BuildDemoScene);
    world.RegisterScene(app::kDesktopCheckSceneName, app::BuildDesktopCheckScene);
    if (options.level) game::Constants::currentLevel = *options.level;

    const std::string scene = options.scene.empty() ? world.SceneByIndex(0).name : options.scene;
    if (!world.SceneByName(scene).IsValid()) {
        std::string names;
        for (int i = 0; i < world.SceneCount(); ++i)
            names += (i ? ", " : "") + world.SceneByIndex(i).name;
        std::cerr << "game: no scene named '" << scene << "'; the scenes are " << names << "\n";
        return 2;
    }
    if (!options.untilScene.empty() && !world.SceneByName(options.untilScene).IsValid()) {
        std::cerr << "game: no scene named '" << options.untilScene << "' for --until-scene\n";
        return 2;
    }
    auto reached = [&] {
        return !options.untilScene.empty() && world.ActiveScene().name == options.untilScene;
    };
    if (loop)
        engine::Log::Info(
            engine::Str("game: desktop run of scene '", scene, "', data in ", dataDir.string()));
    else
        engine::Log::Info(engine::Str("game: headless run of scene '", scene,
                                      "' at a fixed 1/60 s step, data in ", dataDir.string()));
    world.LoadSceneImmediately(scene);
    if (options.autoplay && !app::StartAutoplay(world, {.level = options.level.value_or(1),
                                                        .maxSeconds = options.maxSeconds,
                                                        .levels = options.levels,
                                                        .buyHero = options.buyHero}))
        return 1;
    if (!options.press.empty()) app::StartButtonPresses(world, options.press);
    // On a fixed step the services answer before the next frame, so a run repeats exactly
    // (a configuration fetched over HTTP gives up after 10 s).
    bool slowServiceLogged = false;
    auto awaitServices = [&] {
        if (!sdk::ServiceThread::WaitAllIdle(std::chrono::seconds(15)) && !slowServiceLogged) {
            engine::Log::Warning("game: a service took over 15 s to answer; going on");
            slowServiceLogged = true;
        }
    };
    if (loop) {
        const int status = loop->Run(
            {.frames = options.frames,
             .maxSeconds = options.autoplay ? std::nullopt : options.maxSeconds,
             .screenshot = options.screenshot,
             .printFps = options.fps,
             .stop = [&] {
                 // Checked before every frame: a screenshot's frame N is the same on every run.
                 if (!realClock) awaitServices();
                 return reached() || (options.autoplay &&
                                      app::GetAutoplayState() != app::AutoplayState::Playing);
             }});
        if (options.autoplay) return app::FinishAutoplay(world);
        if (!options.untilScene.empty()) return reached() ? 0 : 1;
        return ButtonPressStatus(status);
    }
    // Without a goal a run ends after its frames or seconds; a goal (autoplay, a scene to
    // reach) must be met before them or the run has failed.
    const int64_t maxFrames =
        options.frames.value_or(options.maxSeconds ? INT64_MAX : app::kHeadlessDefaultFrames);
    while (!platform.QuitRequested() && !reached()) {
        if (world.GetTime().frameCount >= maxFrames) break;
        if (options.maxSeconds && world.GetTime().unscaledTime >= *options.maxSeconds) break;
        if (options.autoplay && app::GetAutoplayState() != app::AutoplayState::Playing) break;
        awaitServices();
        world.Step();
    }
    engine::Log::Info(engine::Str("game: ran ", world.GetTime().frameCount, " frames, ",
                                  world.GetTime().unscaledTime, " s of game time"));
    if (options.autoplay) return app::FinishAutoplay(world);
    if (!options.untilScene.empty()) {
        if (reached()) {
            engine::Log::Info(engine::Str("game: scene '", options.untilScene, "' reached"));
            return 0;
        }
        engine::Log::Error(engine::Str("game: scene '", options.untilScene, "' was not reached in ",
                                       world.GetTime().unscaledTime, " s of game time"));
        return 1;
    }
    return ButtonPressStatus(0);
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
    const int status = Run(parsed.options);
    // The services' threads stop here, before the process takes its statics down.
    engine::Statics::ResetAll();
    return status;
}
