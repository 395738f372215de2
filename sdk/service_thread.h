// A simulated service's own thread: posted tasks run on it one at a time, in the order they
// were posted, the way a real SDK answers on threads of its own. Headless runs and tests
// wait until every service thread has gone quiet before the next frame, so they repeat.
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
    // Runs what is still queued (a delay is cut short), then joins.
    ~ServiceThread();
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    // Callable from any thread. A task that throws is logged; the thread goes on.
    void Post(std::function<void()> task, std::chrono::milliseconds delay = {});
    // True when called from this service's thread.
    bool IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

    // Blocks until no service thread has a task queued or running; false when `timeout`
    // passed first.
    static bool WaitUntilIdle(std::chrono::milliseconds timeout);

  private:
    struct Task {
        std::chrono::steady_clock::time_point due;
        std::function<void()> run;
    };
    void Loop();

    std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;  // in posting order; each waits for its own due time
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace sdk
