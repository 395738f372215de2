// Cleaning speed: one frame of spraying a large surface, a full recount of its counter
// (what every frame would cost without incremental counts), and a whole level's frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/mesh_builders.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/platform.h"
#include "engine/statics.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/gameplay/clean_progress_fill.h"
#include "game/gameplay/clean_progress_text.h"
#include "game/gameplay/spray_painter.h"
#include "paint/change_counter.h"
#include "paint/paint_sphere.h"
#include "paint/paintable.h"
#include "paint/paintable_texture.h"

namespace {

using engine::Color32;
using engine::Vector3;

// World units of 10 with a 1024-texel texture give about 102 texels per unit, so a brush radius of
// 0.2 covers roughly 20 texels.
constexpr float kSurfaceWidth = 10.0f;  // world units; the brush radius is 2% of it
constexpr Color32 kDirt{90, 60, 30, 255};
constexpr Color32 kClean{250, 250, 250, 255};

// A headless world with nothing saved to disk.
struct BenchWorld {
    // The platform takes its options at construction, so a lambda run in the initialiser list
    // fills them and creates the data directory first. The statics are reset before the world
    // exists, so nothing from an earlier benchmark in the same process carries over.
    BenchWorld()
        : platform([] {
              engine::DesktopPlatformOptions o;
              o.dataDir = std::filesystem::temp_directory_path() / "washer-paint-bench";
              o.headless = true;
              std::filesystem::create_directories(o.dataDir);
              return o;
          }()) {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        engine::Statics::ResetAll();
        engine::WorldOptions options;
        options.persistPreferences = false;
        world = std::make_unique<engine::World>(platform, options);
    }
    // The world goes first, while the platform it was built on is still alive, and then the
    // statics are cleared for the next benchmark.
    ~BenchWorld() {
        world.reset();
        engine::Statics::ResetAll();
    }
    // Declared before the world so that it is constructed earlier and destroyed later; the world
    // is built from it.
    engine::DesktopPlatform platform;
    std::unique_ptr<engine::World> world;
};

// Raw pointers into the world that made them; nothing here frees them, and they must not be used
// after that world is gone.
struct Surface {
    engine::Object* object;
    paint::PaintableTexture* texture;
    paint::ChangeCounter* counter;
};

// The dirt texture is what gets painted over and the clean one is what the counter compares with.
// The painted texture receives its dirt before the counter is pointed at it.
Surface MakeSurface(engine::World& world, Vector3 position,
                    const std::shared_ptr<engine::Texture2D>& dirt,
                    const std::shared_ptr<engine::Texture2D>& clean) {
    // Built on the first call and then shared by every surface in all the benchmarks; the material
    // below is made anew for each surface.
    static auto mesh = std::make_shared<engine::Mesh>(
        engine::MeshBuilders::Plane(kSurfaceWidth, kSurfaceWidth, 10, 10));
    Surface s{};
    s.object = world.CreateObject("Surface");
    s.object->GetTransform().SetPosition(position);
    s.object->AddComponent<engine::MeshFilter>(mesh);
    s.object->AddComponent<engine::MeshCollider>();
    s.object->AddComponent<engine::MeshRenderer>()->sharedMaterial =
        std::make_shared<engine::Material>();
    s.object->AddComponent<paint::Paintable>();
    s.texture = s.object->AddComponent<paint::PaintableTexture>();
    s.texture->SetTexture(dirt);
    s.counter = s.object->AddComponent<paint::ChangeCounter>();
    s.counter->SetTexture(clean);
    s.counter->SetPaintableTexture(s.texture);
    return s;
}

// Sweeps the brush over the surface row by row, a few texels per frame; each pass paints
// the other texture, so every frame really changes texels.
struct Sweep {
    // Starts in one corner of a surface centred on the origin, so x and z run from -5 to 5. A
    // brush used with this must already paint the clean texture, to match the flag below.
    float x = -kSurfaceWidth * 0.5f, z = -kSurfaceWidth * 0.5f;
    bool cleaning = true;
    // Steps of 0.05 take about 200 frames to cross a row, and rows 0.3 apart overlap because the
    // brush is 0.4 wide. With z going from -5 to 4.9 there are 34 rows, so a pass lasts about
    // 6,800 frames before the texture flips.
    Vector3 Next(paint::PaintSphere& brush, const std::shared_ptr<engine::Texture2D>& dirt,
                 const std::shared_ptr<engine::Texture2D>& clean) {
        x += 0.05f;
        if (x > kSurfaceWidth * 0.5f) {
            x = -kSurfaceWidth * 0.5f;
            z += 0.3f;
            if (z > kSurfaceWidth * 0.5f) {
                z = -kSurfaceWidth * 0.5f;
                cleaning = !cleaning;
                // Changes a copy and sets it back, so the other blend settings stay as they were.
                paint::BlendMode mode = brush.GetBlendMode();
                mode.texture = cleaning ? clean : dirt;
                brush.SetBlendMode(mode);
            }
        }
        return {x, 0, z};
    }
};

// Setup stays outside the loop, so the time covers one move of the brush, one paint and one
// reading of the count.
void BM_SprayFrame(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    BenchWorld bw;
    auto dirt = std::make_shared<engine::Texture2D>(size, size, kDirt);
    auto clean = std::make_shared<engine::Texture2D>(size, size, kClean);
    Surface s = MakeSurface(*bw.world, {}, dirt, clean);
    auto* brush = bw.world->CreateObject("Brush")->AddComponent<paint::PaintSphere>();
    brush->radius = 0.02f * kSurfaceWidth;
    brush->hardness = 2.0f;
    paint::BlendMode mode = brush->GetBlendMode();
    mode.texture = clean;
    brush->SetBlendMode(mode);
    // Reads the count once before the baseline is taken, so a recount caused by this first reading
    // is not blamed on the painting.
    benchmark::DoNotOptimize(s.counter->Count());
    Sweep sweep;
    const int64_t recounts = s.counter->RecountCount();
    for (auto _ : state) {
        const Vector3 p = sweep.Next(*brush, dirt, clean);
        brush->PaintAt(p, engine::Quaternion::Identity(), false, true);
        benchmark::DoNotOptimize(s.counter->Count());
    }
    // The number is worth something only if the count was kept up incrementally. One full recount
    // during the loop marks the run as failed.
    if (s.counter->RecountCount() != recounts) state.SkipWithError("painting recounted");
}
BENCHMARK(BM_SprayFrame)->Arg(1024);

// Nothing is painted here: each iteration asks outright for a recount of the same 1024 x 1024
// surface, 1,048,576 texels.
void BM_FullRecount(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    BenchWorld bw;
    auto dirt = std::make_shared<engine::Texture2D>(size, size, kDirt);
    auto clean = std::make_shared<engine::Texture2D>(size, size, kClean);
    Surface s = MakeSurface(*bw.world, {}, dirt, clean);
    for (auto _ : state) {
        s.counter->Recount();
        benchmark::DoNotOptimize(s.counter->Count());
    }
}
BENCHMARK(BM_FullRecount)->Arg(1024);

// A whole level's frame: 16 surfaces in a 4 x 4 grid under a camera that sweeps across them
// while the spray is held, the screen-centre painter, the counters and both displays.
void BM_LevelFrame(benchmark::State& state) {
    const int surfaces = static_cast<int>(state.range(0));
    const int size = 1024;
    BenchWorld bw;
    engine::World& world = *bw.world;
    engine::Input::Attach(world);
    auto dirt = std::make_shared<engine::Texture2D>(size, size, kDirt);
    auto clean = std::make_shared<engine::Texture2D>(size, size, kClean);
    std::vector<engine::Ref<paint::ChangeCounter>> counters;
    const int perRow = 4;
    // Centres lie one surface width apart, so neighbours touch without gaps. Surface 5 is in
    // column 1 of row 1, at (10, 0, 10).
    for (int i = 0; i < surfaces; ++i) {
        const Vector3 at{static_cast<float>(i % perRow) * kSurfaceWidth, 0,
                         static_cast<float>(i / perRow) * kSurfaceWidth};
        counters.emplace_back(MakeSurface(world, at, dirt, clean).counter);
    }
    auto* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->GetTransform().SetEulerAngles({90, 0, 0});  // looking straight down
    auto* painterObject = world.CreateObject("Painter");
    auto* painter = painterObject->AddComponent<SprayPainter>();
    auto* brush = painterObject->AddComponent<paint::PaintSphere>();
    brush->radius = 0.02f * kSurfaceWidth;
    brush->hardness = 2.0f;
    brush->blendMode.texture = clean;
    // Set once and left on, like the mouse button below, so the spray is held for the whole run.
    painter->canPaint = painter->isPaintPress = true;
    auto* textObject = world.CreateObject("Progress Text");
    textObject->AddComponent<engine::ui::Text>();
    auto* text = textObject->AddComponent<CleanProgressText>();
    text->counters = counters;
    auto* fillObject = world.CreateObject("Progress Fill");
    fillObject->AddComponent<engine::ui::Image>();
    auto* fill = fillObject->AddComponent<CleanProgressFill>();
    fill->counters = counters;
    engine::Input::SetMouseButton(0, true);
    // One frame before timing starts, so first-frame work stays out of the result.
    world.Step();

    // Full widths, not far edges: 16 surfaces make 4 rows, so both are 40. The first centre is at
    // 0, so the grid really spans -5 to 35, which is why half a surface is taken off in the checks
    // below.
    const float extentX = kSurfaceWidth * perRow,
                extentZ = kSurfaceWidth * ((surfaces + perRow - 1) / perRow);
    // Rows a little inside the grid's edge, so the centre ray always meets a surface.
    const float start = -kSurfaceWidth * 0.5f + 0.25f;
    // The camera travels from -4.75 to 34.75, about 790 frames a row and 132 rows, so the switch
    // back to dirt comes after some 104,000 frames.
    float x = start, z = start;
    bool cleaning = true;
    for (auto _ : state) {
        x += 0.05f;
        if (x > extentX - kSurfaceWidth * 0.5f - 0.25f) {
            x = start;
            z += 0.3f;
            if (z > extentZ - kSurfaceWidth * 0.5f - 0.25f) {
                z = start;
                cleaning = !cleaning;
                brush->blendMode.texture = cleaning ? clean : dirt;
            }
        }
        cameraObject->GetTransform().SetPosition({x, 5.0f, z});
        world.Step();
    }
    // Fails the run when neither the displayed percentage nor the counters show any progress,
    // since the timing would then describe idle frames.
    if (text->overAllPercentage <= 0 && paint::ChangeCounter::SumCounts(counters) == 0)
        state.SkipWithError("nothing was painted");
    state.counters["percent"] = text->overAllPercentage;
}
BENCHMARK(BM_LevelFrame)->Arg(16);

}  // namespace
