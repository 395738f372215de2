// Reading JSON text that comes from outside the game (files, downloads, caches) with a bound
// on nesting: a document nested deeper than the reader can use is refused while it is parsed,
// at the first level too deep, before it costs memory or stack.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deep enough for every document the game reads (a few levels of records and lists).
inline constexpr int kMaxJsonDepth = 32;

// The parsed document, or nothing with `error` (when given) saying why: "not valid JSON" or
// "nested deeper than N levels". Arrays and objects count one level each; scalars none.
std::optional<nlohmann::json> ParseJsonBounded(std::string_view text, std::string* error = nullptr,
                                               int maxDepth = kMaxJsonDepth);

}  // namespace engine
