// The gameplay scene as the player sees it, drawn by the desktop renderer (on Mesa's software
// renderer and SDL's offscreen driver unless told otherwise): a test yard before and after a
// few seconds of autoplay, from the level's start pose, checked at sampled pixels against
// what the sun, the sky and the washing should give. The pictures are left in the build
// folder (render-test/) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "content/gameplay_scene.h"
#include "engine/camera.h"
#include "engine/content_path.h"
#include "engine/desktop/gpu_cache.h"
#include "engine/desktop/scene_renderer.h"
#include "engine/desktop/screenshot.h"
#include "engine/desktop/window.h"
#include "engine/environment.h"
#include "engine/input.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/gameplay/game_controller.h"
#include "look/wet_sheen.h"
#include "paint/change_counter.h"
#include "paint/paintable_texture.h"
#include "paint/texel_map.h"
#include "tests/app/gl_driver.h"
#include "tests/support/world_fixture.h"

// Mesa keeps a few allocations until the process ends; the suppressions name only the GL
// driver's libraries, so a leak of ours still fails the run. The leak checker's walk of the
// threads' thread-local storage crashes inside the checker for some layouts of this program
// (the driver is loaded with dlopen, and its threads keep dynamic TLS): it is left out of
// the roots, which can only report more, never hide a leak.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" WASHER_SOURCE_DIR
           "/tests/app/lsan_gl_driver.supp:print_suppressions=0:use_tls=0";
}

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

constexpr int kWidth = 640, kHeight = 360;
// The fixture level's start pose, with the body's eye height: where both pictures are taken.
const Vector3 kEye{0, 1.7f, 0};
const Vector3 kEyeEuler{12, 0, 0};

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToSrgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}
Vector3 Linear(Color c) {
    return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
}
Vector3 Linear(Vector3 srgb) {
    return {ToLinear(srgb.x), ToLinear(srgb.y), ToLinear(srgb.z)};
}
Vector3 Srgb(Vector3 linear) {
    return {ToSrgb(linear.x), ToSrgb(linear.y), ToSrgb(linear.z)};
}
Vector3 Mul(Vector3 a, Vector3 b) {
    return Vector3::Scale(a, b);
}

struct Picture {
    std::vector<Color32> pixels;
    // The mean of the 3x3 pixels around a point, 0..1 (sRGB as shown).
    Vector3 At(Vector3 screen) const {
        const int cx = static_cast<int>(screen.x), cy = kHeight - 1 - static_cast<int>(screen.y);
        Vector3 sum;
        for (int y = cy - 1; y <= cy + 1; ++y)
            for (int x = cx - 1; x <= cx + 1; ++x) {
                const Color c = pixels[static_cast<size_t>(std::clamp(y, 0, kHeight - 1)) * kWidth +
                                       static_cast<size_t>(std::clamp(x, 0, kWidth - 1))]
                                    .ToColor();
                sum += Vector3{c.r, c.g, c.b};
            }
        return sum / 9.0f;
    }
};

void ExpectNear(Vector3 got, Vector3 want, float tolerance, const char* what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what << " (red)";
    EXPECT_NEAR(got.y, want.y, tolerance) << what << " (green)";
    EXPECT_NEAR(got.z, want.z, tolerance) << what << " (blue)";
}

class GameplayRenderTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        // Only where nobody said otherwise: CI and a person's own choice both stand.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        WorldTest::SetUp();
        std::string error;
        window_ = engine::desktop::Window::Open({.title = "render test",
                                                 .width = kWidth,
                                                 .height = kHeight,
                                                 .vsync = false,
                                                 .allowOffscreen = true},
                                                error);
        if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
        ASSERT_EQ(window_->PixelWidth(), kWidth);
        ASSERT_EQ(window_->PixelHeight(), kHeight);
        platform().SetScreenSize(kWidth, kHeight);
        testing_support::KeepGlDriverLoaded();
        cache_ = std::make_unique<engine::desktop::GpuCache>();
        renderer_ = std::make_unique<engine::desktop::SceneRenderer>(*cache_);
        ASSERT_TRUE(renderer_->Ready()) << "the scene's shaders do not build (see the log)";
        engine::SetContentDirectory(WASHER_SOURCE_DIR "/tests/app/fixtures/render");
        engine::Random::InitState(7);
        engine::Input::SetTouchPresent(true);  // the bot plays with fingers, as on a phone
        LoadScene(content::kGameplaySceneName, content::BuildGameplayScene);
        Step(2);  // the level starts
        // The periodic highlight tints the surfaces to clean; white keeps the two pictures
        // comparable whenever they are taken.
        game::GameController::Instance()->highlightColor = Color::White();
        outDir_ = std::filesystem::path(WASHER_BINARY_DIR) / "render-test";
        std::filesystem::create_directories(outDir_);
    }
    void TearDown() override {
        engine::SetContentDirectory({});
        renderer_.reset();
        cache_.reset();
        WorldTest::TearDown();
        window_.reset();
    }

    engine::Camera& Camera() { return *engine::Camera::Main(); }

    // The scene from the start pose, without the held gun and the spray in front of it.
    Picture Draw(const std::string& name) {
        engine::Transform& eye = Camera().GetTransform();
        eye.SetPosition(kEye);
        eye.SetEulerAngles(kEyeEuler);
        if (engine::Object* gun = world().Find("Gun Holder")) gun->SetActive(false);
        for (auto* spray : world().FindObjectsOfType<engine::ParticleSystem>())
            spray->GetObject().SetActive(false);
        renderer_->Draw(world(), kWidth, kHeight);
        cache_->EndFrame();
        Picture p{engine::desktop::ReadFrame(kWidth, kHeight)};
        engine::desktop::WritePng((outDir_ / (name + ".png")).string(), kWidth, kHeight, p.pixels);
        return p;
    }
    Vector3 Screen(Vector3 world) { return Camera().WorldToScreenPoint(world); }

    const engine::EnvironmentSettings& Look() {
        const engine::Environment* e = engine::Environment::Current();
        EXPECT_TRUE(e);
        return e->settings;
    }
    // Diffuse light on a surface facing n in full sun: the sky's light from above, the
    // ground's from below, and the sun's by the cosine.
    Vector3 Light(Vector3 n, bool sunlit) {
        const auto& look = Look();
        const Vector3 sky = (Linear(look.skyTop) + Linear(look.skyHorizon)) * 0.5f;
        const float up = 0.5f + 0.5f * n.y;
        Vector3 light = (Linear(look.ground) * (1 - up) + sky * up) * look.ambientIntensity;
        if (sunlit)
            light += Linear(look.sunColor) * look.sunIntensity *
                     std::max(0.0f, Vector3::Dot(n, -look.SunDirection()));
        return light;
    }

    std::unique_ptr<engine::desktop::Window> window_;
    std::unique_ptr<engine::desktop::GpuCache> cache_;
    std::unique_ptr<engine::desktop::SceneRenderer> renderer_;
    std::filesystem::path outDir_;
};

// Where on the wall a texel lies, through the surface's own texel map.
bool TexelWorld(const paint::PaintableTexture& surface, int x, int y, Vector3& world) {
    for (const paint::TexelTriangle& tri : surface.Map()->Triangles()) {
        float lo = 0, hi = 0;
        const float s = static_cast<float>(x), t = static_cast<float>(y);
        if (!tri.RowSpan(t, 0.0f, lo, hi) || s < lo || s > hi) continue;
        world = surface.GetTransform().TransformPoint(tri.origin + tri.perS * s + tri.perT * t);
        return true;
    }
    return false;
}

TEST_F(GameplayRenderTest, SkySunShadowAndWashingShowAsTheyShould) {
    auto* wall = world().Find("Wall")->GetComponent<paint::PaintableTexture>();
    ASSERT_TRUE(wall && wall->Current() && wall->Map());
    const std::vector<Color32> dirt(
        wall->Current()->Texels(),
        wall->Current()->Texels() + wall->Current()->Width() * wall->Current()->Height());
    const Picture before = Draw("before");

    // Not blank: the picture spans a real range of brightness, not one clear colour.
    float darkest = 1, brightest = 0;
    for (const Color32& p : before.pixels) {
        const float l = (p.r + p.g + p.b) / (3 * 255.0f);
        darkest = std::min(darkest, l);
        brightest = std::max(brightest, l);
    }
    EXPECT_GT(brightest - darkest, 0.4f);

    const engine::EnvironmentSettings& look = Look();
    // The sky at the top of the picture: between its horizon and top colours, and blue.
    {
        const Vector3 sky = before.At({kWidth / 2.0f, kHeight - 4.0f, 0});
        const Color lo{std::min(look.skyTop.r, look.skyHorizon.r),
                       std::min(look.skyTop.g, look.skyHorizon.g),
                       std::min(look.skyTop.b, look.skyHorizon.b), 1};
        const Color hi{std::max(look.skyTop.r, look.skyHorizon.r),
                       std::max(look.skyTop.g, look.skyHorizon.g),
                       std::max(look.skyTop.b, look.skyHorizon.b), 1};
        EXPECT_GE(sky.x, lo.r - 0.02f);
        EXPECT_LE(sky.x, hi.r + 0.02f);
        EXPECT_GE(sky.y, lo.g - 0.02f);
        EXPECT_LE(sky.y, hi.g + 0.02f);
        EXPECT_GT(sky.z, sky.x + 0.1f) << "the sky is not blue";
    }
    // The shed's front faces the camera and takes the sun at a slant: its colour times the
    // light from around and the sun's.
    {
        const Vector3 albedo = Linear(Color(0.80f, 0.55f, 0.30f, 1));
        const Vector3 want = Srgb(Mul(albedo, Light({0, 0, -1}, true)));
        ExpectNear(before.At(Screen({-2.5f, 1.0f, 4.49f})), want, 0.035f, "the shed's sunlit face");
    }
    // The shed's shadow on the ground: exactly the sun's light is missing there. Its mirror
    // image across the view is the same ground at the same angle and distance, in the sun.
    {
        const Vector3 sun = look.SunDirection();
        const Vector3 roof{-2.5f, 2.0f, 5.0f};
        const Vector3 shadowed = roof + sun * (roof.y / -sun.y);
        const Vector3 sunlit{-shadowed.x, 0, shadowed.z};
        const Vector3 inShade = Linear(before.At(Screen(shadowed)));
        const Vector3 inSun = Linear(before.At(Screen(sunlit)));
        const Vector3 albedo = Linear(Color(0.30f, 0.50f, 0.25f, 1));
        const Vector3 sunLight = Light({0, 1, 0}, true) - Light({0, 1, 0}, false);
        ExpectNear(inSun - inShade, Mul(albedo, sunLight), 0.02f, "the sunlight the shadow takes");
        ExpectNear(Srgb(inShade), Srgb(Mul(albedo, Light({0, 1, 0}, false))), 0.06f,
                   "the ground in shadow");
    }

    ASSERT_TRUE(app::StartAutoplay(world(), {.level = 1, .maxSeconds = 60}));
    StepSeconds(3);
    ASSERT_EQ(app::GetAutoplayState(), app::AutoplayState::Playing);
    const Picture after = Draw("after");

    // Texels the spray washed, and one it did not come near.
    const engine::Texture2D& now = *wall->Current();
    const int w = now.Width(), h = now.Height();
    std::vector<std::pair<int, int>> washed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (paint::ChangeCounter::ChannelDistance(now.GetPixel(x, y),
                                                      dirt[static_cast<size_t>(y) * w + x]) > 300)
                washed.emplace_back(x, y);
    ASSERT_GT(washed.size(), 200u) << "three seconds of spraying washed almost nothing";
    float mx = 0, my = 0;
    for (auto [x, y] : washed) mx += static_cast<float>(x), my += static_cast<float>(y);
    mx /= static_cast<float>(washed.size());
    my /= static_cast<float>(washed.size());
    const auto middle = *std::min_element(washed.begin(), washed.end(), [&](auto a, auto b) {
        return std::hypot(a.first - mx, a.second - my) < std::hypot(b.first - mx, b.second - my);
    });
    // The far corner of the wall from the washed patch, if it is still dirty.
    const int farX = mx < w / 2.0f ? w - 4 : 3, farY = my < h / 2.0f ? h - 4 : 3;
    ASSERT_LT(paint::ChangeCounter::ChannelDistance(now.GetPixel(farX, farY),
                                                    dirt[static_cast<size_t>(farY) * w + farX]),
              8);
    Vector3 washedAt, dirtyAt;
    ASSERT_TRUE(TexelWorld(*wall, middle.first, middle.second, washedAt));
    ASSERT_TRUE(TexelWorld(*wall, farX, farY, dirtyAt));
    auto brightness = [](Vector3 c) { return (c.x + c.y + c.z) / 3; };
    EXPECT_GT(brightness(after.At(Screen(washedAt))) - brightness(before.At(Screen(washedAt))),
              0.2f)
        << "the washed wall does not look cleaner";
    EXPECT_LT(
        std::fabs(brightness(after.At(Screen(dirtyAt))) - brightness(before.At(Screen(dirtyAt)))),
        0.02f)
        << "the wall changed where no spray came";
    // The rest of the view stands as it was.
    EXPECT_LT((after.At(Screen({-2.5f, 1.0f, 4.49f})) - before.At(Screen({-2.5f, 1.0f, 4.49f})))
                  .Magnitude(),
              0.02f);
}

// The wet patches and glints drawn many to a draw give the picture they give one by one.
TEST_F(GameplayRenderTest, SeeThroughThingsDrawnTogetherLookAsDrawnOneByOne) {
    ASSERT_TRUE(app::StartAutoplay(world(), {.level = 1, .maxSeconds = 60}));
    StepSeconds(3);
    ASSERT_EQ(app::GetAutoplayState(), app::AutoplayState::Playing);
    const auto sheens = world().FindObjectsOfType<look::WetSheen>();
    ASSERT_EQ(sheens.size(), 1u);
    ASSERT_GE(sheens[0]->Showing(), 3u) << "too few wet patches to draw";
    const Picture together = Draw("see-through-together");
    const int objects = renderer_->LastDrawCount();
    renderer_->batchSmallBlended = false;
    const Picture alone = Draw("see-through-alone");
    EXPECT_EQ(renderer_->LastDrawCount(), objects);
    // Glints are drawn after the patches they may lie on, not between them by distance:
    // a few pixels there may differ a little.
    size_t off = 0;
    int worst = 0;
    for (size_t i = 0; i < together.pixels.size(); ++i) {
        const Color32 a = together.pixels[i], b = alone.pixels[i];
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        off += d > 2;
        worst = std::max(worst, d);
    }
    EXPECT_LT(off, together.pixels.size() / 1000) << "worst difference " << worst;
}

}  // namespace
