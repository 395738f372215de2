// The main-thread dispatcher: ad and consent SDKs answer on their own threads, and this is
// the one way their answers reach the game. Actions queue from any thread and run in order
// on the main thread, once per frame after all per-frame updates.
#pragma once

#include <functional>

#include "engine/component.h"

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

}  // namespace MaxAndAdmob::Mediation
