// Ray casts against a 100,000-triangle mesh: the aiming ray every frame of a level.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/bvh.h"
#include "engine/mesh_builders.h"

namespace {

// A bumpy 224 x 224 grid: 100,352 triangles, like dense level scenery.
engine::Mesh DenseMesh() {
    engine::Mesh m = engine::MeshBuilders::Plane(20, 20, 224, 224);
    for (engine::Vector3& p : m.positions) p.y = 0.3f * std::sin(p.x * 1.7f) * std::cos(p.z * 1.3f);
    m.RecalculateNormals();
    return m;
}

std::vector<engine::Ray> Rays(int count) {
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
        const engine::Ray& r = rays[i++ & 1023];
        engine::BvhHit hit;
        hits += bvh.Raycast(r.origin, r.direction, 100.0f, false, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_BvhRaycast100k);

}  // namespace
