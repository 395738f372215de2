#include "game/dispatch/thread_dispatcher.h"

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/statics.h"
#include "engine/world.h"

namespace MaxAndAdmob::Mediation {
namespace {

// All of the dispatcher's state is static and exists before any dispatcher object does.
struct DispatcherState {
    // Re-entrant: an action running in a pass may queue another on the same thread.
    std::recursive_mutex lock;
    std::deque<ThreadDispatcher::Action> adEventsQueue;
    // Written only with the lock held; read without it as the per-frame fast path.
    std::atomic<bool> adEventsQueueEmpty{true};
    std::atomic<bool> isInitialized{false};
};

DispatcherState& State() {
    // Never destroyed: an SDK thread may still queue an answer while the process exits.
    static DispatcherState& state = *new DispatcherState;
    static const engine::StaticReset staticsReset([] {
        std::lock_guard guard(state.lock);
        state.adEventsQueue.clear();
        state.adEventsQueueEmpty = true;
        state.isInitialized = false;
    });
    return state;
}

}  // namespace

void ThreadDispatcher::Enqueue(Action action) {
    DispatcherState& s = State();
    std::lock_guard guard(s.lock);
    s.adEventsQueue.push_back(std::move(action));
    s.adEventsQueueEmpty.store(false, std::memory_order_release);
}

void ThreadDispatcher::Initialize() {
    DispatcherState& s = State();
    if (s.isInitialized.load()) return;
    s.isInitialized = true;
    engine::World& world = engine::World::Get();
    engine::Object* object = world.CreateObject("Thread Dispatcher");
    object->AddComponent<ThreadDispatcher>();
    world.DontDestroyOnLoad(object);
}

bool ThreadDispatcher::IsInitialized() {
    return State().isInitialized.load();
}

bool ThreadDispatcher::IsQueueEmpty() {
    return State().adEventsQueueEmpty.load(std::memory_order_acquire);
}

void ThreadDispatcher::OnLateUpdate() {
    RunQueuedActions();
}

void ThreadDispatcher::OnDisable() {
    // A later Initialize() then makes a new dispatcher object.
    State().isInitialized = false;
}

void ThreadDispatcher::RunQueuedActions() {
    DispatcherState& s = State();
    if (s.adEventsQueueEmpty.load(std::memory_order_acquire)) return;
    std::lock_guard guard(s.lock);
    while (!s.adEventsQueue.empty()) {
        Action action = std::move(s.adEventsQueue.front());
        s.adEventsQueue.pop_front();
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("ads: a dispatched action failed: ") + e.what());
            return;
        } catch (...) {
            engine::Log::Error("ads: a dispatched action failed with an unknown exception");
            return;
        }
    }
    s.adEventsQueueEmpty.store(true, std::memory_order_release);
}

}  // namespace MaxAndAdmob::Mediation
