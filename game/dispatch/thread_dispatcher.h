// The main-thread dispatcher: ad and consent SDKs answer on their own threads, and this is
// the one way their answers reach the game. Actions queue from any thread and run in order
// on the main thread, once per frame after all per-frame updates. OnMainThread binds an
// answer to the component it is for.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/component.h"
#include "engine/ref.h"

namespace MaxAndAdmob::Mediation {

class ThreadDispatcher : public engine::Component {
  public:
    using Action = std::function<void()>;

    // Callable from any thread. Actions queued before the dispatcher object exists wait in
    // the queue and run on the first frame after Initialize().
    static void Enqueue(Action action);
    // Main thread: creates the "Thread Dispatcher" object (surviving scene loads) unless one
    // exists.
    static void Initialize();

    // Whether a dispatcher object exists; cleared when it is disabled.
    static bool IsInitialized();
    // True when nothing waits (read without the lock).
    static bool IsQueueEmpty();

  protected:
    void OnLateUpdate() override;
    void OnDisable() override;

  private:
    // Runs the whole backlog under the queue's lock, first in first out, including actions
    // that the running ones queue. An action that throws ends the pass; the ones behind it
    // stay queued for the next pass.
    static void RunQueuedActions();
};

namespace dispatch_detail {

template <typename C, typename Action, typename... Args>
void Run(C& target, const Action& action, const Args&... args) {
    if constexpr (std::is_invocable_v<const Action&, C&, const Args&...>)
        std::invoke(action, target, args...);
    else
        std::invoke(action, target);
}

}  // namespace dispatch_detail

// The one binder from a service's thread to a component, as a deferred call is: the callable
// it returns may be called on any thread with any arguments; the dispatcher's next pass runs
// `action` (a member function of C, or a callable taking C& first) on the component, with
// the call's arguments when the action takes them and without when it takes only the
// component. When the component is gone by then, the action is dropped.
template <typename C, typename Action>
auto OnMainThread(C* component, Action action) {
    return [self = engine::Ref<C>(component), action = std::move(action)](const auto&... args) {
        ThreadDispatcher::Enqueue([self, action, args...] {
            if (C* target = self.Get()) dispatch_detail::Run(*target, action, args...);
        });
    };
}

// The same for an answer about an SDK object (an ad, a banner view): `action` gets the object
// after the component, the answer's own arguments are not passed on, and the action is also
// dropped when the object is gone. Only a weak reference is held, so the listeners an object
// keeps for its own events do not keep it alive.
template <typename C, typename Subject, typename Action>
auto OnMainThread(C* component, const std::shared_ptr<Subject>& subject, Action action) {
    return OnMainThread(component, [about = std::weak_ptr<Subject>(subject),
                                    action = std::move(action)](C& target) {
        if (const std::shared_ptr<Subject> held = about.lock()) std::invoke(action, target, held);
    });
}

}  // namespace MaxAndAdmob::Mediation
