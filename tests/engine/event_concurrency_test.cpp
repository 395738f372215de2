#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/event.h"

namespace {

// Threads add, remove and invoke at once; every listener that was never removed must be
// there at the end, and no invoke may see a half-built list.
TEST(EventConcurrencyTest, ConcurrentAddRemoveAndInvoke) {
    engine::Event<int> event;
    std::atomic<long> calls{0};
    constexpr int kThreads = 4;
    constexpr int kRounds = 400;
    std::vector<std::thread> threads;
    std::vector<std::vector<engine::ListenerId>> kept(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                const auto id =
                    event.Add([&](int n) { calls.fetch_add(n, std::memory_order_relaxed); });
                if (i % 2 == 0)
                    event.Remove(id);
                else
                    kept[static_cast<size_t>(t)].push_back(id);
                event.Invoke(1);
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(event.Count(), static_cast<size_t>(kThreads * kRounds / 2));
    EXPECT_GT(calls.load(), 0);

    // Removing what is kept, twice, from several threads empties it exactly.
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (auto id : kept[static_cast<size_t>(t)]) event.Remove(id);
            for (auto id : kept[static_cast<size_t>((t + 1) % kThreads)]) event.Remove(id);
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, ListenerRemovedDuringInvokeStillSeesThatCall) {
    engine::Event<> event;
    int a = 0, b = 0;
    engine::ListenerId second = 0;
    event.Add([&] {
        ++a;
        event.Remove(second);
    });
    second = event.Add([&] { ++b; });
    event.Invoke();  // runs over the list as it stood when the call began
    event.Invoke();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

}  // namespace
