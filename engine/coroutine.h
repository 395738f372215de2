// The coroutine types the timed sequences are built on. The browser build's standard library
// (libc++ 14) has them only under <experimental/coroutine>, which its compiler accepts in
// C++20; everything else includes this header and says engine::coro.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
