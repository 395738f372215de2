// The main-thread dispatcher: what a frame pays for it when nothing waits, and how fast SDK
// answers queued from other threads reach the main thread.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/platform.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/dispatch/thread_dispatcher.h"

namespace {

using MaxAndAdmob::Mediation::ThreadDispatcher;

struct BenchWorld {
    BenchWorld()
        : platform({.dataDir = std::filesystem::temp_directory_path(), .headless = true}),
          world(platform, {.persistPreferences = false}) {
        ThreadDispatcher::Initialize();
        world.Step();
    }
    ~BenchWorld() { engine::Statics::ResetAll(); }
    engine::DesktopPlatform platform;
    engine::World world;
};

// A frame of a world holding only the dispatcher: the empty queue's fast path.
void BM_FrameWithAnEmptyQueue(benchmark::State& state) {
    BenchWorld bench;
    for (auto _ : state) bench.world.Step();
}
BENCHMARK(BM_FrameWithAnEmptyQueue);

// Actions queued by `threads` SDK threads, all run on the main thread by frames.
void BM_ActionsHandedToTheMainThread(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    constexpr int kPerThread = 10'000;
    BenchWorld bench;
    int64_t ran = 0;
    for (auto _ : state) {
        std::atomic<int> done{0};
        std::vector<std::thread> producers;
        for (int t = 0; t < threads; ++t)
            producers.emplace_back([&] {
                for (int i = 0; i < kPerThread; ++i) ThreadDispatcher::Enqueue([&ran] { ++ran; });
                done.fetch_add(1);
            });
        while (done.load() < threads) bench.world.Step();
        for (auto& p : producers) p.join();
        bench.world.Step();
    }
    state.SetItemsProcessed(ran);
}
BENCHMARK(BM_ActionsHandedToTheMainThread)->Arg(1)->Arg(4)->Arg(16)->UseRealTime();

}  // namespace
