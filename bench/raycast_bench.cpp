// Ray casts against a 100,000-triangle mesh: the aiming ray every frame of a level.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/bvh.h"
#include "engine/collider.h"
#include "engine/mesh_builders.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace {

// A bumpy 224 x 224 grid: 100,352 triangles, like dense level scenery.
engine::Mesh DenseMesh() {
    engine::Mesh m = engine::MeshBuilders::Plane(20, 20, 224, 224);
    // Heights stay within 0.3 of zero. The normals are recalculated afterwards because the flat
    // plane's no longer fit.
    for (engine::Vector3& p : m.positions) p.y = 0.3f * std::sin(p.x * 1.7f) * std::cos(p.z * 1.3f);
    m.RecalculateNormals();
    return m;
}

// Each ray starts 5 above the grid and aims at a point on y = 0. Both ends stay within 9 of the
// centre, inside the mesh's half-width of 10. The longest such segment is about 26 units, well
// under the 100 the casts allow.
std::vector<engine::Ray> Rays(int count) {
    // A fixed seed repeats the same rays on each run, so timings can be compared. The braces below
    // evaluate left to right, which keeps the order of the draws fixed too.
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> spread(-9, 9);
    std::vector<engine::Ray> rays;
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 from{spread(rng), 5, spread(rng)};
        const engine::Vector3 to{spread(rng), 0, spread(rng)};
        rays.emplace_back(from, to - from);
    }
    return rays;
}

void BM_BvhRaycast100k(benchmark::State& state) {
    const engine::Mesh mesh = DenseMesh();
    const engine::Bvh bvh(mesh);
    const auto rays = Rays(1024);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The mask wraps the index, so 1024 comes back to 0. It works because the ray count is a
        // power of two; change both together.
        const engine::Ray& r = rays[i++ & 1023];
        engine::BvhHit hit;
        hits += bvh.Raycast(r.origin, r.direction, 100.0f, false, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_BvhRaycast100k);

// Building the hierarchy: paid once per mesh, when a collider first meets it.
void BM_BvhBuild100k(benchmark::State& state) {
    // Made once outside the loop, so the time covers building a hierarchy and destroying it at the
    // end of each iteration, but not making the mesh.
    const engine::Mesh mesh = DenseMesh();
    for (auto _ : state) {
        engine::Bvh bvh(mesh);
        benchmark::DoNotOptimize(bvh.NodeCount());
    }
}
BENCHMARK(BM_BvhBuild100k)->Unit(benchmark::kMillisecond);

// Just enough device for a world with no files.
class BenchPlatform : public engine::Platform {
  public:
    // An empty path will do because the world below is told not to persist preferences.
    std::filesystem::path PersistentDataPath() const override { return {}; }
    engine::Reachability InternetReachability() const override {
        return engine::Reachability::NotReachable;
    }
    int SystemMemoryMB() const override { return 4096; }
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 720; }
    float ScreenDpi() const override { return 96; }
    engine::ScreenOrientation Orientation() const override {
        return engine::ScreenOrientation::LandscapeLeft;
    }
    void SetOrientation(engine::ScreenOrientation) override {}
    void SetScreenSize(int, int) override {}
    int SleepTimeout() const override { return engine::kSleepSystemSetting; }
    void SetSleepTimeout(int) override {}
    void Quit() override {}
    // Stays false even after Quit, which does nothing here.
    bool QuitRequested() const override { return false; }

  protected:
    bool LaunchBrowser(const std::string&) override { return false; }
};

// The whole query as the game makes it: Physics::Raycast over a scene whose mesh collider
// sits under a moved, turned and scaled transform, with a few boxes beside it.
void BM_PhysicsRaycast100k(benchmark::State& state) {
    // Declared before the world so that it outlives it.
    BenchPlatform platform;
    engine::WorldOptions options;
    options.persistPreferences = false;
    engine::World world(platform, options);
    engine::Object* parent = world.CreateObject("level");
    parent->GetTransform().SetPosition({0, 1, 0});
    engine::Object* ground = world.CreateObject("ground", parent);
    ground->GetTransform().SetLocalEulerAngles({0, 30, 0});
    // The 20-unit mesh becomes 30 wide, turned by 30 degrees, with heights from 0.7 to 1.3. Its
    // half-width of 15 still covers the rays' corners, 12.7 from the centre, so each ray passes
    // from above the surface to below it.
    ground->GetTransform().SetLocalScale({1.5f, 1, 1.5f});
    ground->AddComponent<engine::MeshCollider>(engine::MeshBuilders::Share(DenseMesh()));
    for (int i = 0; i < 8; ++i) {
        engine::Object* box = world.CreateObject("box");
        // Centres run from x = -16 to 12 at height 8, while the rays start at 5 and go down. The
        // boxes add colliders to consider rather than hits.
        box->GetTransform().SetPosition({static_cast<float>(i) * 4 - 16, 8, 30});
        box->AddComponent<engine::BoxCollider>();
    }
    const auto rays = Rays(1024);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        engine::RaycastHit hit;
        hits += engine::Physics::Raycast(rays[i++ & 1023], hit, 100.0f);
        benchmark::DoNotOptimize(hit);
    }
    // Without a hit the loop would have timed nothing but misses, so the run is marked as failed.
    if (hits == 0) state.SkipWithError("no ray hit the mesh");
}
BENCHMARK(BM_PhysicsRaycast100k);

}  // namespace
