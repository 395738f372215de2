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
#endif
