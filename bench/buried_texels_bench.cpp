// The hidden-texel search at the level budget: one surface of the largest texture a surface
// gets, under as many solids as a level may hold, every one of them standing on it. The
// search runs once when a surface is laid out; a level at the budget runs it on every
// surface (content/level_budget.h: texels / the largest texture = surfaces at worst).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "content/level_budget.h"
#include "content/surface_texture_size.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/mesh_builders.h"
#include "engine/platform.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "paint/buried_texels.h"
#include "paint/texel_map.h"

namespace {

using engine::MeshBuilders;
using engine::Vector3;

constexpr float kGround = 32.0f;  // metres: 1024 texels at the game's density
constexpr int kSide = content::kSurfaceTextureMaxSide;

// How the solids stand: spread in a grid, one small solid to a cell, or stacked, every one
// as wide as the ground and turned so that its bounds hold texels it does not cover.
enum class Stand { Spread, Stacked };

struct BuriedBench {
    BuriedBench(int solids, Stand stand)
        : platform([] {
              engine::DesktopPlatformOptions o;
              o.dataDir = std::filesystem::temp_directory_path() / "washer-buried-bench";
              o.headless = true;
              std::filesystem::create_directories(o.dataDir);
              return o;
          }()),
          map(MeshBuilders::Plane(kGround, kGround, 4, 4), kSide, kSide) {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        engine::Statics::ResetAll();
        engine::WorldOptions options;
        options.persistPreferences = false;
        world = std::make_unique<engine::World>(platform, options);
        auto drum = MeshBuilders::Share(MeshBuilders::Cylinder(0.6f, 1, 24));
        // A grid of solids over the whole ground, of three kinds: a box turned 45 degrees
        // (its corners of bounds hold texels it does not cover), a mesh drum and a ball,
        // each standing on the ground.
        const int across = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(solids))));
        const float step = kGround / static_cast<float>(across);
        for (int i = 0; i < solids; ++i) {
            engine::Object* o = world->CreateObject("Solid");
            const float column = static_cast<float>(i % across) + 0.5f,
                        row = static_cast<float>(i / across) + 0.5f;
            o->GetTransform().SetPosition(
                stand == Stand::Spread
                    ? Vector3{-kGround / 2 + step * column, 0.5f, -kGround / 2 + step * row}
                    : Vector3{0, 0.5f, 0});
            o->GetTransform().SetLocalEulerAngles({0, 45.0f + static_cast<float>(i % 7), 0});
            if (stand == Stand::Stacked)
                o->GetTransform().SetLocalScale({kGround / 1.2f / 1.5f, 1, kGround / 1.2f / 1.5f});
            engine::Collider* c = nullptr;
            switch (i % 3) {
                case 0:
                    c = o->AddComponent<engine::BoxCollider>(Vector3{1.2f, 1, 1.2f});
                    break;
                case 1:
                    c = o->AddComponent<engine::MeshCollider>(drum);
                    break;
                default:
                    c = o->AddComponent<engine::SphereCollider>(0.5f);
                    break;
            }
            this->solids.push_back(c);
        }
    }
    ~BuriedBench() {
        world.reset();
        engine::Statics::ResetAll();
    }

    engine::DesktopPlatform platform;
    std::unique_ptr<engine::World> world;
    paint::TexelMap map;
    std::vector<const engine::Collider*> solids;
};

void BM_FindBuriedTexels(benchmark::State& state) {
    BuriedBench bench(static_cast<int>(state.range(0)), static_cast<Stand>(state.range(1)));
    size_t buried = 0;
    for (auto _ : state) {
        const auto found =
            paint::FindBuriedTexels(bench.map, engine::Matrix4x4::Identity(), bench.solids);
        buried = 0;
        for (uint8_t b : found) buried += b;
        benchmark::DoNotOptimize(buried);
    }
    state.counters["texels"] = static_cast<double>(bench.map.Width()) * bench.map.Height();
    state.counters["buried"] = static_cast<double>(buried);
    state.counters["solids"] = static_cast<double>(bench.solids.size());
}
BENCHMARK(BM_FindBuriedTexels)
    ->ArgNames({"solids", "stacked"})
    ->Args({16, 0})
    ->Args({64, 0})
    ->Args({content::kMaxLevelSolids, 0})
    ->Args({16, 1})
    ->Args({64, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
