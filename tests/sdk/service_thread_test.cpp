#include "sdk/service_thread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/log.h"

namespace {

TEST(ServiceThreadTest, TasksRunInOrderOffTheCallerAndAThrowingOneIsLogged) {
    engine::LogCapture log;
    std::vector<int> ran;  // written on the service's thread, read after WaitIdle
    bool offCaller = true;
    const auto caller = std::this_thread::get_id();
    {
        sdk::ServiceThread thread("the test service");
        thread.Post([&] { ran.push_back(1); });
        thread.Post([] { throw std::runtime_error("no fill"); });
        thread.Post([&] {
            offCaller = std::this_thread::get_id() != caller;
            // A task that posts another: WaitIdle waits for that one too.
            thread.Post([&] { ran.push_back(3); });
            ran.push_back(2);
        });
        ASSERT_TRUE(thread.WaitIdle());
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(offCaller);
    EXPECT_TRUE(log.Contains("sdk: a task of the test service failed: no fill"));
}

}  // namespace
