// Every shipped level as the player first sees it and once washed, drawn by the desktop
// renderer from the level's own start camera: on the surface that fills most of the view,
// the washed material shows its pattern (bricks, boards, slabs: not one flat colour) and
// the dirt differs clearly from it. The pictures are left in the build folder
// (render-test/looks/) for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/gameplay_scene.h"
#include "content/level_file.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/desktop/gpu_cache.h"
#include "engine/desktop/scene_renderer.h"
#include "engine/desktop/screenshot.h"
#include "engine/desktop/window.h"
#include "engine/particle_system.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/progress/constants.h"
#include "paint/paintable_texture.h"
#include "tests/app/gl_driver.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::Color32;
using engine::Vector3;

constexpr int kWidth = 640, kHeight = 360;
constexpr int kStep = 6;  // pixels between the probes cast into the view

struct Pixel {
    int x, y;  // screen point, y up from the bottom
};

float Luma(Color32 c) {
    return (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b) / 255.0f;
}

float Distance(Color32 a, Color32 b) {
    const float dr = (a.r - b.r) / 255.0f, dg = (a.g - b.g) / 255.0f, db = (a.b - b.b) / 255.0f;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

class LevelLooksRenderTest : public testing_support::WorldTest,
                             public testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        WorldTest::SetUp();
        std::string error;
        window_ = engine::desktop::Window::Open({.title = "looks test",
                                                 .width = kWidth,
                                                 .height = kHeight,
                                                 .vsync = false,
                                                 .allowOffscreen = true},
                                                error);
        if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
        platform().SetScreenSize(kWidth, kHeight);
        testing_support::KeepGlDriverLoaded();
        cache_ = std::make_unique<engine::desktop::GpuCache>();
        renderer_ = std::make_unique<engine::desktop::SceneRenderer>(*cache_);
        ASSERT_TRUE(renderer_->Ready()) << "the scene's shaders do not build (see the log)";
        outDir_ = std::filesystem::path(WASHER_BINARY_DIR) / "render-test" / "looks";
        std::filesystem::create_directories(outDir_);
    }
    void TearDown() override {
        renderer_.reset();
        cache_.reset();
        WorldTest::TearDown();
        window_.reset();
    }

    std::vector<Color32> Draw(const std::string& name) {
        renderer_->Draw(world(), kWidth, kHeight);
        cache_->EndFrame();
        std::vector<Color32> frame = engine::desktop::ReadFrame(kWidth, kHeight);
        engine::desktop::WritePng((outDir_ / (name + ".png")).string(), kWidth, kHeight, frame);
        return frame;
    }

    std::unique_ptr<engine::desktop::Window> window_;
    std::unique_ptr<engine::desktop::GpuCache> cache_;
    std::unique_ptr<engine::desktop::SceneRenderer> renderer_;
    std::filesystem::path outDir_;
};

TEST_P(LevelLooksRenderTest, TheWashedMaterialShowsItsPatternAndTheDirtStandsOut) {
    const int level = GetParam();
    game::Constants::currentLevel = level;
    engine::Random::InitState(3);
    LoadScene(content::kGameplaySceneName, content::BuildGameplayScene);
    Step(2);
    game::GameController* c = game::GameController::Instance();
    ASSERT_TRUE(c && c->currentLevelMeta) << "level " << level << " did not start";
    c->highlightColor = engine::Color::White();
    if (engine::Object* gun = world().Find("Gun Holder")) gun->SetActive(false);
    for (auto* spray : world().FindObjectsOfType<engine::ParticleSystem>())
        spray->GetObject().SetActive(false);

    // The probes that land on a washable surface, by surface: the one most of them meet is
    // the level's main surface as the player first sees it.
    const engine::Camera& camera = *engine::Camera::Main();
    std::map<engine::Object*, std::vector<Pixel>> onSurface;
    for (int y = kStep; y < kHeight - kStep; y += kStep)
        for (int x = kStep; x < kWidth - kStep; x += kStep) {
            engine::RaycastHit hit;
            const engine::Ray ray = camera.ScreenPointToRay(
                {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0});
            if (engine::Physics::Raycast(ray, hit) && hit.object &&
                hit.object->GetComponent<paint::PaintableTexture>())
                onSurface[hit.object].push_back({x, y});
        }
    ASSERT_FALSE(onSurface.empty()) << "no washable surface in the start view";
    auto main = onSurface.begin();
    for (auto it = onSurface.begin(); it != onSurface.end(); ++it)
        if (it->second.size() > main->second.size()) main = it;
    const std::vector<Pixel>& pixels = main->second;
    SCOPED_TRACE("level " + std::to_string(level) + ", main surface \"" + main->first->Name() +
                 "\" (" + std::to_string(pixels.size()) + " probes)");
    ASSERT_GE(pixels.size(), 40u);

    const std::string stem = "level_" + std::to_string(level);
    const std::vector<Color32> dirty = Draw(stem + "_dirty");
    for (auto& surface : c->currentLevelMeta->paintableTextures)
        if (surface) surface->Replace(c->currentTexture, engine::Color::White());
    const std::vector<Color32> clean = Draw(stem + "_clean");
    // Screen points count up from the bottom; the frame's rows run from the top.
    auto at = [](const std::vector<Color32>& frame, int x, int y) {
        return frame[static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)];
    };

    // Dirt and clean material differ clearly in brightness or colour.
    float change = 0;
    for (const Pixel& p : pixels) change += Distance(at(dirty, p.x, p.y), at(clean, p.x, p.y));
    change /= static_cast<float>(pixels.size());
    EXPECT_GT(change, 0.12f) << "the dirt hardly differs from the washed surface";

    // The washed surface has a pattern: neighbouring pixels two apart differ far more than
    // the light's smooth fall-off and the dither could make them on one flat colour.
    float detail = 0;
    for (const Pixel& p : pixels) {
        const float here = Luma(at(clean, p.x, p.y));
        detail += (std::fabs(here - Luma(at(clean, p.x + 2, p.y))) +
                   std::fabs(here - Luma(at(clean, p.x, p.y + 2)))) *
                  0.5f;
    }
    detail /= static_cast<float>(pixels.size());
    EXPECT_GT(detail, 0.01f) << "the washed surface is one flat colour";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelLooksRenderTest, testing::Range(1, 17),
                         [](const testing::TestParamInfo<int>& param) {
                             return "Level" + std::to_string(param.param);
                         });

}  // namespace
