// Timed sequences: C++20 coroutines that run on the main thread and wait on scaled or
// unscaled game time. A component starts them (Component::StartSequence) and owns them.
//
//   engine::Sequence Door::Open() {
//       co_await engine::Wait(1.5f);          // scaled time: stands still at time scale 0
//       co_await engine::WaitUnscaled(0.5f);  // real frames
//       co_await engine::NextFrame();
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/coroutine.h"

namespace engine {

// What a suspended sequence waits for.
struct WaitCondition {
    enum class Kind { None, Scaled, Unscaled, Frame, Until } kind = Kind::None;
    double until = 0;                 // Scaled / Unscaled: the time to wake at
    int64_t frame = 0;                // Frame: wake on a later frame than this
    std::function<bool()> predicate;  // Until
};

class Sequence {
  public:
    struct promise_type {
        WaitCondition wait;
        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;  // logs and ends the sequence
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

// Names a running sequence so it can be stopped. Reads as not running once it ended.
struct SequenceHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
};

namespace detail {
double ScaledNow();
double UnscaledNow();
int64_t FrameNow();
}  // namespace detail

struct TimeAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = std::move(condition); }
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time.
inline TimeAwaiter Wait(float seconds) {
    return {{WaitCondition::Kind::Scaled, detail::ScaledNow() + seconds, 0, {}}};
}
// Waits this many seconds of unscaled time (runs on at time scale 0).
inline TimeAwaiter WaitUnscaled(float seconds) {
    return {{WaitCondition::Kind::Unscaled, detail::UnscaledNow() + seconds, 0, {}}};
}
// Resumes on the next frame.
inline TimeAwaiter NextFrame() {
    return {{WaitCondition::Kind::Frame, 0, detail::FrameNow(), {}}};
}
// Resumes on the first frame the predicate holds (checked once per frame).
inline TimeAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{WaitCondition::Kind::Until, 0, 0, std::move(predicate)}};
}

}  // namespace engine
