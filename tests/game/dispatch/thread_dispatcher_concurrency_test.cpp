#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/dispatch/thread_dispatcher.h"
#include "tests/support/world_fixture.h"

namespace {

using MaxAndAdmob::Mediation::ThreadDispatcher;

class ThreadDispatcherConcurrencyTest : public testing_support::WorldTest {};

// Sixteen SDK threads flood the queue while the main thread runs frames: every action runs
// exactly once, on the main thread, and each thread's actions run in the order it queued them.
TEST_F(ThreadDispatcherConcurrencyTest, EveryActionRunsOnceInEachThreadsOrder) {
    constexpr int kThreads = 16;
    constexpr int kActions = 100'000;
    ThreadDispatcher::Initialize();
    const std::thread::id mainThread = std::this_thread::get_id();

    // Written by actions only, so only on the main thread.
    std::vector<std::vector<int>> seen(kThreads);
    for (auto& s : seen) s.reserve(kActions);
    int offMainThread = 0;

    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kActions; ++i)
                ThreadDispatcher::Enqueue([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    seen[static_cast<size_t>(t)].push_back(i);
                });
            finished.fetch_add(1);
        });
    // Frames while the producers run; then one more frame drains what they left.
    while (finished.load() < kThreads) Step();
    for (auto& p : producers) p.join();
    Step();

    EXPECT_EQ(offMainThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        const auto& s = seen[static_cast<size_t>(t)];
        ASSERT_EQ(s.size(), static_cast<size_t>(kActions)) << "thread " << t;
        for (int i = 0; i < kActions; ++i)
            ASSERT_EQ(s[static_cast<size_t>(i)], i) << "thread " << t << " out of order";
    }
    EXPECT_TRUE(ThreadDispatcher::IsQueueEmpty());
}

}  // namespace
