/*
 * Checks the main-thread queue and OnMainThread, which wraps a component's method in a callable
 * that may be invoked from another thread. Invoking the wrapper only queues work; the dispatcher,
 * a component that runs with the world, carries it out after the frame's updates. Whether the
 * receiver and the subject still exist is decided in that pass and not when the call is made.
 */
#include "game/dispatch/thread_dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "tests/support/world_fixture.h"

namespace {

using MaxAndAdmob::Mediation::OnMainThread;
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
        // The update itself queues the action, so seeing it in the same frame proves that the
        // dispatcher's pass comes later than this update.
        void OnUpdate() override {
            order->push_back("update");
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
    ThreadDispatcher::Enqueue([&] {
        ran.push_back("outer");
        ThreadDispatcher::Enqueue([&] { ran.push_back("inner"); });
    });
    ThreadDispatcher::Enqueue([&] { ran.push_back("second"); });
    ThreadDispatcher::Enqueue(nullptr);  // an empty action is skipped
    // New work joins at the tail and is still taken in this pass, so inner follows second, which
    // was queued before the frame.
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second", "inner"}));
    EXPECT_TRUE(ThreadDispatcher::IsQueueEmpty());
}

TEST_F(ThreadDispatcherTest, AThrowingActionEndsThePassAndTheRestRunNextFrame) {
    ThreadDispatcher::Initialize();
    engine::LogCapture log;
    std::vector<int> ran;
    ThreadDispatcher::Enqueue([&] { ran.push_back(1); });
    ThreadDispatcher::Enqueue([] { throw std::runtime_error("no banner view"); });
    ThreadDispatcher::Enqueue([&] { ran.push_back(3); });
    // The exception is caught and logged, and the action that threw is already off the queue: the
    // first frame runs 1 and stops, the second runs 3.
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
    // The component is disabled and not destroyed, yet it no longer counts as a dispatcher, so
    // work queued from here on waits.
    first->GetComponent<ThreadDispatcher>()->SetEnabled(false);
    EXPECT_FALSE(ThreadDispatcher::IsInitialized());
    int ran = 0;
    ThreadDispatcher::Enqueue([&] { ++ran; });
    Step();
    EXPECT_EQ(ran, 0);  // nothing runs the queue until a dispatcher exists again

    ThreadDispatcher::Initialize();
    EXPECT_EQ(world().FindObjectsOfType<ThreadDispatcher>().size(), 1u);  // enabled ones only
    Step();
    EXPECT_EQ(ran, 1);
}

// The binder: an answer from another thread reaches its component in the next pass, with the
// answer's arguments when the action takes them, and is dropped when the component (or the
// object the answer is about) is gone by then.
TEST_F(ThreadDispatcherTest, TheBinderRunsTheActionOnlyWhileItsComponentAndSubjectLive) {
    struct Receiver : engine::Component {
        std::vector<std::string>* heard = nullptr;
        void Plain() { heard->push_back("plain"); }
        void Counted(int n, const std::string& what) { heard->push_back(what + std::to_string(n)); }
        void About(const std::shared_ptr<int>& subject) {
            // Dereferences the subject, so it must not run for one that is gone; the binder has to
            // check first.
            heard->push_back("about " + std::to_string(*subject));
        }
    };
    struct Case {
        const char* name;
        bool destroyComponent;
        bool dropSubject;
        std::vector<std::string> expected;
    };
    ThreadDispatcher::Initialize();
    // Both live gives plain, x3, plain, about 7. With the component gone all four calls are
    // dropped; with the subject gone the about call alone is, since the other three were bound
    // without one.
    for (const Case& c : {Case{"both live", false, false, {"plain", "x3", "plain", "about 7"}},
                          Case{"component destroyed", true, false, {}},
                          Case{"subject gone", false, true, {"plain", "x3", "plain"}}}) {
        std::vector<std::string> heard;
        auto* receiver = world().CreateObject(c.name)->AddComponent<Receiver>();
        receiver->heard = &heard;
        auto subject = std::make_shared<int>(7);
        auto plain = OnMainThread(receiver, &Receiver::Plain);
        auto counted = OnMainThread(receiver, &Receiver::Counted);
        // The subject passed here is watched without being kept alive: once the test resets its
        // pointer the int is gone and the queued call does nothing.
        auto about = OnMainThread(receiver, subject, &Receiver::About);
        // Called on another thread and joined before anything is destroyed, so all four calls are
        // queued while both still live; the drops are thus decided when the pass runs.
        std::thread([&] {
            plain();
            counted(3, std::string("x"));
            plain(42, "an event's arguments the action does not take");
            // Arguments that the method does not take are discarded: About gets the bound subject
            // and not this text.
            about("not passed on");
        }).join();
        if (c.destroyComponent) world().Destroy(&receiver->GetObject());
        if (c.dropSubject) subject.reset();
        EXPECT_TRUE(heard.empty()) << c.name;  // nothing runs off the main thread's pass
        Step();
        EXPECT_EQ(heard, c.expected) << c.name;
        // Dropped actions leave the queue as well, so nothing is carried into the next case.
        EXPECT_TRUE(ThreadDispatcher::IsQueueEmpty()) << c.name;
    }
}

}  // namespace
