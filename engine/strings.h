// Small text helpers shared by the modules.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// `text` without the white space (spaces, tabs, line breaks) around it.
inline std::string Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kSpace);
    return std::string(text.substr(first, last - first + 1));
}

// The whole of `text` as a number, or false. Floating-point numbers go through strtod where
// the standard library has no floating-point from_chars (the browser build's libc++ 14); the
// game never changes the C locale, so both read the same texts.
template <typename T>
bool ParseWholeNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        // strtod takes leading spaces and a '+', which from_chars refuses.
        if (text.empty() || text.front() == '+' || text.find_first_of(" \t\r\n\f\v") == 0)
            return false;
        const std::string copy(text);
        char* stop = nullptr;
        errno = 0;
        const double value = std::strtod(copy.c_str(), &stop);
        if (errno == ERANGE || stop != copy.c_str() + copy.size()) return false;
        out = static_cast<T>(value);
        return true;
    } else
#endif
    {
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

}  // namespace engine
