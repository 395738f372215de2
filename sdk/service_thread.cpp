#include "sdk/service_thread.h"

#include <exception>

#include "engine/log.h"

namespace sdk {
namespace {

// Tasks posted to any service thread and not yet finished.
struct Outstanding {
    std::mutex mutex;
    std::condition_variable idle;
    int count = 0;
};
Outstanding& Pending() {
    static Outstanding pending;
    return pending;
}

void Finished() {
    Outstanding& p = Pending();
    std::lock_guard lock(p.mutex);
    if (--p.count == 0) p.idle.notify_all();
}

}  // namespace

ServiceThread::ServiceThread(std::string name)
    : name_(std::move(name)), thread_([this] { Loop(); }) {}

ServiceThread::~ServiceThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ServiceThread::Post(std::function<void()> task, std::chrono::milliseconds delay) {
    {
        Outstanding& p = Pending();
        std::lock_guard lock(p.mutex);
        ++p.count;
    }
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back({std::chrono::steady_clock::now() + delay, std::move(task)});
    }
    wake_.notify_all();
}

bool ServiceThread::WaitUntilIdle(std::chrono::milliseconds timeout) {
    Outstanding& p = Pending();
    std::unique_lock lock(p.mutex);
    return p.idle.wait_for(lock, timeout, [&] { return p.count == 0; });
}

void ServiceThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;  // stopping, nothing left
        if (!stopping_ && wake_.wait_until(lock, tasks_.front().due, [&] { return stopping_; }))
            continue;  // asked to stop while waiting: run the rest at once
        std::function<void()> run = std::move(tasks_.front().run);
        tasks_.pop_front();
        lock.unlock();
        try {
            run();
        } catch (const std::exception& e) {
            engine::Log::Error(engine::Str("sdk: a task of ", name_, " failed: ", e.what()));
        } catch (...) {
            engine::Log::Error(engine::Str("sdk: a task of ", name_, " failed"));
        }
        run = nullptr;  // what the task held goes before anyone is told it is done
        Finished();
        lock.lock();
    }
}

}  // namespace sdk
