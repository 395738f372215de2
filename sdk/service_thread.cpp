/*
 * Runs posted tasks one at a time, in posting order, on the thread each ServiceThread owns. Post
 * queues a task and wakes Run, which takes it out under the lock but runs it unlocked, so a task
 * may itself post. Beside each queue, a process-wide count of unfinished tasks lets WaitAllIdle
 * watch all the threads at once.
 */
#include "sdk/service_thread.h"

#include <exception>

#include "engine/log.h"

namespace sdk {
namespace {

// Tasks waiting or running on any service thread.
struct Outstanding {
    std::mutex mutex;
    std::condition_variable idle;
    size_t count = 0;

    void Add(size_t n) {
        std::lock_guard lock(mutex);
        count += n;
    }
    void Done(size_t n) {
        std::lock_guard lock(mutex);
        count -= n;
        if (count == 0) idle.notify_all();
    }
};
Outstanding& AllThreads() {
    static Outstanding outstanding;
    return outstanding;
}

}  // namespace

ServiceThread::ServiceThread(std::string name)
    : name_(std::move(name)), thread_([this] { Run(); }) {}

ServiceThread::~ServiceThread() {
    size_t dropped = 0;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped = tasks_.size();
        tasks_.clear();
    }
    // Run will never reach these tasks to count them off, so it happens here; otherwise
    // WaitAllIdle would wait out its whole limit.
    AllThreads().Done(dropped);
    wake_.notify_all();
    thread_.join();
}

void ServiceThread::Post(std::function<void()> task, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // Counted while mutex_ still hides the task from Run; counted later, Done could come first
        // and take the unsigned count below zero.
        AllThreads().Add(1);
        tasks_.push_back({std::chrono::steady_clock::now() + delay, std::move(task)});
    }
    wake_.notify_one();
}

bool ServiceThread::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return tasks_.empty() && !busy_; });
}

bool ServiceThread::WaitAllIdle(std::chrono::milliseconds limit) {
    Outstanding& all = AllThreads();
    std::unique_lock lock(all.mutex);
    return all.idle.wait_for(lock, limit, [&] { return all.count == 0; });
}

void ServiceThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) break;
        // The first task's latency; later ones wait behind it, in order.
        if (wake_.wait_until(lock, tasks_.front().due, [this] { return stopping_; })) break;
        std::function<void()> task = std::move(tasks_.front().run);
        tasks_.pop_front();
        busy_ = true;
        lock.unlock();
        try {
            if (task) task();
        } catch (const std::exception& e) {
            engine::Log::Error("sdk: a task of " + name_ + " failed: " + e.what());
        } catch (...) {
            engine::Log::Error("sdk: a task of " + name_ + " failed");
        }
        task = nullptr;  // its captures go before the service is called idle
        // Only after the task has returned, so whatever it posted is already counted: a task that
        // posts one more takes the count 1, 2, 1, without touching 0 in between.
        AllThreads().Done(1);
        lock.lock();
        busy_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace sdk
