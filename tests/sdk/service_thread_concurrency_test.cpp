/*
 * Checks how sdk::ServiceThread orders, waits for and drops posted tasks. Tasks report through
 * vectors under a mutex or through an atomic counter. The tests read those results once
 * WaitAllIdle has returned true or the service has been destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/service_thread.h"

namespace sdk {
namespace {

using namespace std::chrono_literals;

TEST(ServiceThreadTest, TasksRunInOrderOnTheServiceThread) {
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    {
        ServiceThread service("test");
        for (int i = 0; i < 50; ++i)
            service.Post([&, i] {
                std::lock_guard lock(mutex);
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        ASSERT_TRUE(ServiceThread::WaitAllIdle(5s));
        std::lock_guard lock(mutex);
        ASSERT_EQ(order.size(), 50u);
        for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
        for (auto id : threads) EXPECT_EQ(id, threads.front());
        EXPECT_NE(threads.front(), std::this_thread::get_id());
    }
}

TEST(ServiceThreadTest, WaitingCoversDelayedTasksAndTasksPostedFromTasks) {
    ServiceThread first("first"), second("second");
    std::atomic<int> done{0};
    // When the wait starts, the second service has nothing queued: its task appears only after the
    // first delay and is due another 20 ms later. Checking each service just once could return
    // with done still 0.
    first.Post([&] { second.Post([&] { ++done; }, 20ms); }, 20ms);
    first.Post([] { throw std::runtime_error("the simulated service broke"); });
    ASSERT_TRUE(ServiceThread::WaitAllIdle(5s));
    EXPECT_EQ(done.load(), 1);
}

TEST(ServiceThreadTest, ClosingDropsWhatIsStillWaiting) {
    std::atomic<int> done{0};
    {
        ServiceThread service("closing");
        // The 10 s delay far outlasts this block, so all five tasks are still queued when the
        // destructor runs.
        for (int i = 0; i < 5; ++i) service.Post([&] { ++done; }, 10s);
    }
    EXPECT_EQ(done.load(), 0);
    EXPECT_TRUE(ServiceThread::WaitAllIdle(0ms)) << "dropped tasks are not waited for";
}

}  // namespace
}  // namespace sdk
