// What the browser build's standard library (libc++ 14) lacks of the C++20 the game is written
// in, filled in with the compiler's own built-ins. Put in front of every file of the browser
// build by cmake/web.cmake, so the game's code reads the same on both platforms.
#pragma once

#if defined(__cplusplus)
#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if !defined(__cpp_lib_jthread)
#include <thread>
#include <utility>
namespace std {
// A thread that joins when it goes out of scope (no stop tokens: the game asks none of it).
class jthread {
  public:
    jthread() noexcept = default;
    template <class F, class... Args>
    requires(!is_same_v<remove_cvref_t<F>, jthread>) explicit jthread(F&& f, Args&&... args)
        : thread_(std::forward<F>(f), std::forward<Args>(args)...) {}
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept {
        if (joinable()) join();
        thread_ = std::move(other.thread_);
        return *this;
    }
    ~jthread() {
        if (joinable()) join();
    }
    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }
    void detach() { thread_.detach(); }
    thread::id get_id() const noexcept { return thread_.get_id(); }

  private:
    thread thread_;
};
}  // namespace std
#endif
#endif
