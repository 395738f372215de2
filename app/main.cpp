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
#include <optional>
#include <system_error>

#include "app/autoplay.h"
#include "app/demo_scene.h"
#include "app/desktop_check_scene.h"
#include "app/options.h"
#include "app/presser.h"
#include "app/remote_config.h"
#include "app/services.h"
#include "content/game_audio.h"
#include "content/level_file.h"
#include "content/scenes.h"
#include "engine/content_path.h"
#include "engine/desktop/desktop_loop.h"
#include "engine/desktop/window.h"
#if defined(__EMSCRIPTEN__)
#include "engine/web/web_page.h"
#endif
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/gameplay/controls.h"
#include "game/progress/constants.h"
#include "sdk/service_thread.h"

namespace {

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
    // There but not to be followed (a link that loops): not the same as missing.
    if (ec && ec != std::errc::no_such_file_or_directory)
        return engine::Str("the first level ", first, " cannot be read (", ec.message(), ")");
    if (!fs::exists(status))
        return engine::Str("the first level ", first, " is missing; the game starts with it");
    if (!fs::is_regular_file(status))
        return engine::Str("the first level ", first, " is not a file");
    if (!std::ifstream(first).is_open())
        return engine::Str("the first level ", first, " cannot be read (",
                           std::error_code(errno, std::generic_category()).message(), ")");
    return {};
}

// Everything a run keeps alive. In the browser the frame loop goes on after main() has
// returned, so this lives on the heap for as long as the page does.
struct Session {
    app::Options options;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::desktop::Window> window;
    std::unique_ptr<engine::DesktopPlatform> platform;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::desktop::DesktopLoop> loop;
    bool realClock = false;
    bool slowServiceLogged = false;

    bool Reached() const {
        return !options.untilScene.empty() && world->ActiveScene().name == options.untilScene;
    }
    // On a fixed step the services answer before the next frame, so a run repeats exactly
    // (a configuration fetched over HTTP gives up after 10 s).
    void AwaitServices() {
        if (!sdk::ServiceThread::WaitAllIdle(std::chrono::seconds(15)) && !slowServiceLogged) {
            engine::Log::Warning("game: a service took over 15 s to answer; going on");
            slowServiceLogged = true;
        }
    }
    // The window's loop: checked before every frame.
    engine::desktop::LoopOptions WindowLoop() {
        return {.frames = options.frames,
                .maxSeconds = options.autoplay ? std::nullopt : options.maxSeconds,
                .screenshot = options.screenshot,
                .printFps = options.fps,
                .stop = [this] {
                    // A screenshot's frame N is the same on every run.
                    if (!realClock) AwaitServices();
                    return Reached() || (options.autoplay &&
                                         app::GetAutoplayState() != app::AutoplayState::Playing);
                }};
    }
    // What the window's loop ended with.
    int WindowStatus(int loopStatus) {
        if (options.autoplay) return app::FinishAutoplay(*world);
        if (!options.untilScene.empty()) return Reached() ? 0 : 1;
        return ButtonPressStatus(loopStatus);
    }
};

// The scene to start in and the one to reach exist; otherwise says so (bad usage).
bool ScenesExist(engine::World& world, const std::string& scene, const std::string& untilScene) {
    if (!world.SceneByName(scene).IsValid()) {
        std::string names;
        for (int i = 0; i < world.SceneCount(); ++i)
            names += (i ? ", " : "") + world.SceneByIndex(i).name;
        std::cerr << "game: no scene named '" << scene << "'; the scenes are " << names << "\n";
        return false;
    }
    if (!untilScene.empty() && !world.SceneByName(untilScene).IsValid()) {
        std::cerr << "game: no scene named '" << untilScene << "' for --until-scene\n";
        return false;
    }
    return true;
}

// Sets the run up; a non-empty result is the exit status of a run that ends before its
// first frame.
std::optional<int> Start(Session& session) {
    const app::Options& options = session.options;
    if (const std::string problem = FirstLevelProblem(); !problem.empty()) {
        std::cerr << "game: " << problem << "\n";
        return 1;
    }
    session.dataDir = engine::ResolveDataDirectory(options.dataDir, std::string(game::kGameName));
    const std::filesystem::path& dataDir = session.dataDir;
    if (const std::string problem = engine::PrepareDataDirectory(dataDir); problem.empty())
        engine::Log::SetFile((dataDir / "game.log").string());
    else
        std::cerr << "game: cannot write the data directory " << dataDir << " (" << problem
                  << "); playing on without saving progress, settings or the log\n";

    if (!app::InstallRemoteConfig(options, dataDir)) return 2;
    // The sounds are made meanwhile, off the main thread, from before the window opens: the
    // splash and the start-up screens come up without waiting for them.
    content::GameAudio::StartMaking();

    if (!options.headless) {
        std::string error;
        session.window = engine::desktop::Window::Open(
            {.title = "Washer", .allowOffscreen = !options.screenshot.empty()}, error);
        if (!session.window) {
            std::cerr << "game: no display for the game window (" << error
                      << "); use --headless to run without one\n";
            return 1;
        }
    }
    const engine::desktop::Window* window = session.window.get();

    session.platform = std::make_unique<engine::DesktopPlatform>(
        engine::DesktopPlatformOptions{.dataDir = dataDir,
                                       .offline = options.offline,
                                       .headless = options.headless,
                                       .screenWidth = window ? window->PixelWidth() : 1280,
                                       .screenHeight = window ? window->PixelHeight() : 720});
    // The window runs on the real clock; headless runs keep the fixed step, and so do
    // screenshots, so that frame N is the same picture on every run.
    session.realClock = window && options.screenshot.empty();
    session.world = std::make_unique<engine::World>(
        *session.platform,
        engine::WorldOptions{.fixedStep = session.realClock ? 0.0f : 1.0f / 60.0f,
                             .gameName = std::string(game::kGameName)});
    engine::World& world = *session.world;
    if (session.window) {
        std::string error;
        session.loop = engine::desktop::DesktopLoop::Create(*session.window, world,
                                                            game::DesktopControls(), error);
        if (!session.loop) {
            std::cerr << "game: the renderer cannot start (" << error << "); use --headless\n";
            return 1;
        }
        engine::Log::Info("game: " + game::DesktopControlsHelp());
    }
    // The touch controls stand on screen for a touch screen (the loop looks for one), when
    // asked, and for the bot, which plays with fingers as on the phone.
    if (options.touch || options.headless || options.autoplay) engine::Input::SetTouchPresent(true);
    engine::Random::InitState(options.seed.value_or(static_cast<uint64_t>(std::time(nullptr))));
    app::InstallServices(options, dataDir, world);

    // The game's own scenes first: their build indices are the game's.
    content::RegisterScenes(world);
    world.RegisterScene(app::kDemoSceneName, app::BuildDemoScene);
    world.RegisterScene(app::kDesktopCheckSceneName, app::BuildDesktopCheckScene);
    if (options.level) game::Constants::currentLevel = *options.level;

    const std::string scene = options.scene.empty() ? world.SceneByIndex(0).name : options.scene;
    if (!ScenesExist(world, scene, options.untilScene)) return 2;
    if (session.loop)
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
    return std::nullopt;
}

// The headless loop: a fixed step, as fast as the machine goes.
[[maybe_unused]] int RunHeadless(Session& session) {
    const app::Options& options = session.options;
    engine::World& world = *session.world;
    // Without a goal a run ends after its frames or seconds; a goal (autoplay, a scene to
    // reach) must be met before them or the run has failed.
    const int64_t maxFrames =
        options.frames.value_or(options.maxSeconds ? INT64_MAX : app::kHeadlessDefaultFrames);
    while (!session.platform->QuitRequested() && !session.Reached()) {
        if (world.GetTime().frameCount >= maxFrames) break;
        if (options.maxSeconds && world.GetTime().unscaledTime >= *options.maxSeconds) break;
        if (options.autoplay && app::GetAutoplayState() != app::AutoplayState::Playing) break;
        session.AwaitServices();
        world.Step();
    }
    engine::Log::Info(engine::Str("game: ran ", world.GetTime().frameCount, " frames, ",
                                  world.GetTime().unscaledTime, " s of game time"));
    if (options.autoplay) return app::FinishAutoplay(world);
    if (!options.untilScene.empty()) {
        if (session.Reached()) {
            engine::Log::Info(engine::Str("game: scene '", options.untilScene, "' reached"));
            return 0;
        }
        engine::Log::Error(engine::Str("game: scene '", options.untilScene, "' was not reached in ",
                                       world.GetTime().unscaledTime, " s of game time"));
        return 1;
    }
    return ButtonPressStatus(0);
}

#if !defined(__EMSCRIPTEN__)
int Run(Session& session) {
    if (const std::optional<int> early = Start(session)) return *early;
    if (!session.loop) return RunHeadless(session);
    return session.WindowStatus(session.loop->Run(session.WindowLoop()));
}
#endif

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
#if defined(__EMSCRIPTEN__)
    // The page's frames are the loop: a run that would block it has no place there.
    if (parsed.options.headless) {
        std::cerr << "game: --headless has no meaning in the browser; leave it out of the "
                     "address\n";
        return 2;
    }
    engine::web::ConnectStorage();
    // Kept for as long as the page shows the game; main() returns to the browser at once.
    auto* session = new Session{.options = parsed.options};
    if (const std::optional<int> early = Start(*session)) return *early;
    session->loop->RunInBrowser(session->WindowLoop(), [session](int loopStatus) {
        const int status = session->WindowStatus(loopStatus);
        engine::Log::Info(engine::Str("game: the run ended with status ", status));
        engine::web::RunEnded(status);
    });
    return 0;
#else
    auto session = std::make_unique<Session>(Session{.options = parsed.options});
    const int status = Run(*session);
    // A song still being made is heard by nobody now: the exit does not wait for it.
    content::GameAudio::StopMaking();
    session.reset();
    // The services' threads stop here, before the process takes its statics down.
    engine::Statics::ResetAll();
    return status;
#endif
}
