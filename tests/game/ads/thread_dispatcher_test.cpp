/*
 * Checks the queue that carries actions to the main loop, with the dispatcher running as a
 * component in a test world. Enqueue is static and works without a dispatcher; an enabled one,
 * made by Initialize, works through the queue once a frame. The tests therefore queue, step a
 * frame, and compare what ran and in which order.
 */
#include "game/ads/thread_dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "tests/support/world_fixture.h"

namespace {

using MaxAndAdmob::Mediation::ThreadDispatcher;

class ThreadDispatcherTest : public testing_support::WorldTest {};

TEST_F(ThreadDispatcherTest, ActionsQueuedBeforeTheDispatcherExistsRunOnItsFirstFrame) {
    std::vector<int> ran;
    ThreadDispatcher::Enqueue([&] { ran.push_back(1); });
    ThreadDispatcher::Enqueue([&] { ran.push_back(2); });
    Step(3);
    EXPECT_TRUE(ran.empty());  // no dispatcher object yet: the queue only waits

    ThreadDispatcher::Initialize();
    ThreadDispatcher::Initialize();  // a second call makes no second object
    ASSERT_NE(world().Find("Thread Dispatcher"), nullptr);
    EXPECT_EQ(world().FindObjectsOfType<ThreadDispatcher>().size(), 1u);
    Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(ThreadDispatcher::IsQueueEmpty());
}

TEST_F(ThreadDispatcherTest, TheDispatcherSurvivesSceneLoadsAndRunsAfterTheFrameUpdates) {
    ThreadDispatcher::Initialize();
    LoadScene("Other", [](engine::World&) {});
    ASSERT_NE(world().Find("Thread Dispatcher"), nullptr);
    // Queued from a per-frame update, the action runs in the same frame, after it.
    std::vector<std::string> order;
    struct Updater : engine::Component {
        std::vector<std::string>* order = nullptr;
        void OnUpdate() override {
            order->push_back("update");
            // o is a copy of the pointer, so the action needs nothing from the component by the
            // time it runs.
            ThreadDispatcher::Enqueue([o = order] { o->push_back("action"); });
        }
    };
    world().CreateObject("Updater")->AddComponent<Updater>()->order = &order;
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"update", "action"}));
}

TEST_F(ThreadDispatcherTest, AnActionQueuedByARunningActionRunsInTheSamePass) {
    ThreadDispatcher::Initialize();
    std::vector<std::string> ran;
    // The inner action goes to the tail, behind the second one queued before the frame, and the
    // pass goes on until the queue is empty: outer, second, inner.
    ThreadDispatcher::Enqueue([&] {
        ran.push_back("outer");
        ThreadDispatcher::Enqueue([&] { ran.push_back("inner"); });
    });
    ThreadDispatcher::Enqueue([&] { ran.push_back("second"); });
    ThreadDispatcher::Enqueue(nullptr);  // an empty action is skipped
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second", "inner"}));
    EXPECT_TRUE(ThreadDispatcher::IsQueueEmpty());
}

TEST_F(ThreadDispatcherTest, AThrowingActionEndsThePassAndTheRestRunNextFrame) {
    ThreadDispatcher::Initialize();
    engine::LogCapture log;
    std::vector<int> ran;
    ThreadDispatcher::Enqueue([&] { ran.push_back(1); });
    // The throwing action is taken off the queue before the pass ends, so the next frame goes on
    // with 3 and does not throw again.
    ThreadDispatcher::Enqueue([] { throw std::runtime_error("no banner view"); });
    ThreadDispatcher::Enqueue([&] { ran.push_back(3); });
    Step();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_TRUE(log.Contains("ads: a dispatched action failed: no banner view"));
    EXPECT_FALSE(ThreadDispatcher::IsQueueEmpty());
    Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(ThreadDispatcher::IsQueueEmpty());
}

TEST_F(ThreadDispatcherTest, DisablingTheDispatcherLetsInitializeMakeANewOne) {
    ThreadDispatcher::Initialize();
    ASSERT_TRUE(ThreadDispatcher::IsInitialized());
    engine::Object* first = world().Find("Thread Dispatcher");
    // Disabling is enough to make IsInitialized false; the component need not be destroyed before
    // Initialize will make another.
    first->GetComponent<ThreadDispatcher>()->SetEnabled(false);
    EXPECT_FALSE(ThreadDispatcher::IsInitialized());
    int ran = 0;
    ThreadDispatcher::Enqueue([&] { ++ran; });
    Step();
    EXPECT_EQ(ran, 0);  // nothing runs the queue until a dispatcher exists again

    ThreadDispatcher::Initialize();
    EXPECT_EQ(world().FindObjectsOfType<ThreadDispatcher>().size(), 1u);  // enabled ones only
    Step();
    // The action queued while no dispatcher was enabled was kept, not lost, and runs once.
    EXPECT_EQ(ran, 1);
}

}  // namespace
