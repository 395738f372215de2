// Small text helpers shared by the modules.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` without the white space (spaces, tabs, line breaks) around it.
inline std::string Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kSpace);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace engine
