/*
 * Renders a dirty and a clean PNG for each level by running the real gameplay scene and capturing
 * what the desktop renderer draws. WriteLevelPictures sets up the content folder, window, platform
 * and renderer once, then hands the levels in turn to one Painter, which reuses a single World.
 * For each level the Painter loads the scene, hides what should not show, and writes the picture
 * before and after washing. Each frame is drawn enlarged, read back and averaged down before it is
 * saved.
 */
#include "app/level_pictures.h"

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "content/gameplay_scene.h"
#include "content/level_file.h"
#include "content/menu_art.h"
#include "engine/content_path.h"
#include "engine/desktop/gpu_cache.h"
#include "engine/desktop/scene_renderer.h"
#include "engine/desktop/screenshot.h"
#include "engine/desktop/window.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/progress/constants.h"
#include "paint/paintable_texture.h"

namespace app {

namespace {

using engine::Color32;

// Drawn at twice the picture's size and averaged down, so edges come out smooth.
constexpr int kSupersample = 2;
const int kWidth = static_cast<int>(content::menu_art::kLevelPictureSize.x);
const int kHeight = static_cast<int>(content::menu_art::kLevelPictureSize.y);

// Averages each kSupersample-square block into one pixel. `big` must hold kHeight * kSupersample
// rows of kWidth * kSupersample pixels, row after row, because the indices are not checked.
std::vector<Color32> Downsample(const std::vector<Color32>& big) {
    const int bigWidth = kWidth * kSupersample;
    std::vector<Color32> small(static_cast<size_t>(kWidth) * static_cast<size_t>(kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < kSupersample; ++dy)
                for (int dx = 0; dx < kSupersample; ++dx) {
                    // With a factor of 2, output pixel x = 3, y = 1 gathers columns 6 and 7 of
                    // rows 2 and 3.
                    const Color32 c = big[static_cast<size_t>(y * kSupersample + dy) * bigWidth +
                                          static_cast<size_t>(x * kSupersample + dx)];
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
                }
            // The division drops the remainder: channel values 255, 255, 0 and 0 sum to 510 and
            // give 127. Source alpha is ignored and the result is opaque.
            const int n = kSupersample * kSupersample;
            small[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = {
                static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                static_cast<uint8_t>(sum[2] / n), 255};
        }
    return small;
}

// Holds references only, so the world, cache and renderer must outlive it.
struct Painter {
    engine::World& world;
    engine::desktop::GpuCache& cache;
    engine::desktop::SceneRenderer& renderer;

    bool Write(const std::filesystem::path& file) {
        const int w = kWidth * kSupersample, h = kHeight * kSupersample;
        renderer.Draw(world, w, h);
        cache.EndFrame();
        return engine::desktop::WritePng(file.string(), kWidth, kHeight,
                                         Downsample(engine::desktop::ReadFrame(w, h)));
    }

    // The level started and seen as the player first sees it, then washed.
    bool Level(int level, const std::filesystem::path& contentDir) {
        // The level number and the seed are set before the load, which starts the level from them.
        // Seeding again for each level keeps its dirt independent of the levels drawn earlier.
        game::Constants::currentLevel = level;
        engine::Random::InitState(1);  // the same dirt on every run
        world.LoadSceneImmediately(content::kGameplaySceneName);
        world.StepFrames(2);  // the level starts
        game::GameController* c = game::GameController::Instance();
        if (!c || !c->currentLevelMeta) {
            engine::Log::Error(engine::Str("app: level ", level, " did not start; no pictures"));
            return false;
        }
        c->highlightColor = engine::Color::White();
        // No frame is stepped from here on, so what is hidden stays hidden and both pictures show
        // the same moment from the same view.
        if (engine::Object* gun = world.Find("Gun Holder")) gun->SetActive(false);
        for (auto* spray : world.FindObjectsOfType<engine::ParticleSystem>())
            spray->GetObject().SetActive(false);
        // The dirty picture has to come first, since washing overwrites the surfaces' paint in
        // place.
        if (!Write(contentDir / content::menu_art::LevelPictureFile(level, false))) return false;
        for (auto& surface : c->currentLevelMeta->paintableTextures)
            if (surface) surface->Replace(c->currentTexture, engine::Color::White());
        return Write(contentDir / content::menu_art::LevelPictureFile(level, true));
    }
};

}  // namespace

int WriteLevelPictures(const std::filesystem::path& contentDir, std::ostream& progress) {
    // Must precede LoadLevelFiles, which is given no path of its own.
    engine::SetContentDirectory(contentDir);
    const auto levels = content::LoadLevelFiles();
    if (levels.empty()) {
        engine::Log::Error("app: no level files in " + (contentDir / "levels").string());
        return 1;
    }
    std::error_code ec;
    // Level 1's name serves only to find the folder the pictures share.
    std::filesystem::create_directories(
        contentDir /
            std::filesystem::path(content::menu_art::LevelPictureFile(1, false)).parent_path(),
        ec);
    const int w = kWidth * kSupersample, h = kHeight * kSupersample;
    std::string why;
    auto window = engine::desktop::Window::Open({.title = "level pictures",
                                                 .width = w,
                                                 .height = h,
                                                 .vsync = false,
                                                 .allowOffscreen = true},
                                                why);
    if (!window) {
        engine::Log::Error("app: no OpenGL window for the level pictures: " + why);
        return 1;
    }
    // The levels' saves and service files go to a folder of this run's own.
    const auto scratch = std::filesystem::temp_directory_path() /
                         ("washer-level-pictures-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch, ec);
    engine::DesktopPlatform platform(
        {.dataDir = scratch, .headless = true, .screenWidth = w, .screenHeight = h});
    // Created after the window, and so destroyed before it, while its OpenGL context still exists.
    engine::desktop::GpuCache cache;
    engine::desktop::SceneRenderer renderer(cache);
    if (!renderer.Ready()) {
        engine::Log::Error("app: the scene's shaders do not build here; no pictures");
        return 1;
    }
    int status = 0;
    {
        // The inner scope ends the world before the statics are reset and the scratch folder is
        // deleted.
        engine::World world(platform, engine::WorldOptions{.persistPreferences = false});
        world.RegisterScene(content::kGameplaySceneName, content::BuildGameplayScene);
        Painter painter{world, cache, renderer};
        const int count = static_cast<int>(levels.size());
        for (int level = 1; level <= count; ++level) {
            // Levels count from 1 and the vector from 0: level 3 is levels[2]. An entry that did
            // not load still counts towards the total but gets no progress line.
            const auto& file = levels[static_cast<size_t>(level - 1)];
            if (!file) {
                status = 1;  // the loader said why
                continue;
            }
            const bool drawn = painter.Level(level, contentDir);
            if (!drawn) status = 1;
            progress << "level pictures: level " << level << " of " << count << " (" << file->name
                     << ")" << (drawn ? "" : " failed") << std::endl;
        }
    }
    engine::Statics::ResetAll();
    // Passing `ec` keeps a failed cleanup from throwing or changing the exit status.
    std::filesystem::remove_all(scratch, ec);
    return status;
}

}  // namespace app
