// The thread a service answers on. Real SDKs call back from threads of their own; every
// backend here (simulated, HTTP, test doubles) runs its answers in order on one of these.
// Headless runs wait until every service thread has gone quiet before the next frame, so
// they repeat exactly.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace sdk {

class ServiceThread {
  public:
    explicit ServiceThread(std::string name);
    // Finishes the task that is running, drops the ones still waiting, and joins.
    ~ServiceThread();
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    // Runs `task` on the service's thread after everything posted before it, and not before
    // `delay` has passed (a network's latency). A task that throws is logged; the thread
    // goes on with the next.
    void Post(std::function<void()> task, std::chrono::milliseconds delay = {});
    // Waits until every task posted so far, and every task those post, has run; false when
    // `limit` passed first. For tests and orderly shut-down.
    bool WaitIdle(std::chrono::milliseconds limit = std::chrono::seconds(30));
    bool OnThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }

    // The same for every service thread at once: none has a task waiting or running.
    static bool WaitAllIdle(std::chrono::milliseconds limit);

  private:
    struct Task {
        std::chrono::steady_clock::time_point due;
        std::function<void()> run;
    };
    void Run();

    std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;  // in posting order; each waits for its own due time
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace sdk
