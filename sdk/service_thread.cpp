#include "sdk/service_thread.h"

#include <exception>

#include "engine/log.h"

namespace sdk {

ServiceThread::ServiceThread(std::string name)
    : name_(std::move(name)), thread_([this] { Run(); }) {}

ServiceThread::~ServiceThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void ServiceThread::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

bool ServiceThread::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return tasks_.empty() && !busy_; });
}

void ServiceThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) break;
        std::function<void()> task = std::move(tasks_.front());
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
        lock.lock();
        busy_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace sdk
