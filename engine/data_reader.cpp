/*
 * Gathers problems found in JSON data into one list instead of stopping at the first. Expected and
 * Unlisted add theirs through Problem, while Parse hands a failed parse to Unreadable. Summary and
 * Report then present the list without clearing it, so a second Report logs the same lines again.
 */
#include "engine/data_reader.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

std::optional<nlohmann::json> DataReader::Parse(std::string_view text, int maxDepth) {
    std::string why;
    std::optional<nlohmann::json> document = ParseJsonBounded(text, &why, maxDepth);
    if (!document) Unreadable(why);
    return document;
}

void DataReader::Problem(std::string_view member, std::string_view what) {
    const std::string at = member.empty() ? std::string("(root)") : std::string(member);
    if (style_ == Style::Quoted)
        problems_.push_back(what == "unknown member" ? "unknown member '" + at + "'"
                                                     : "member '" + at + "': " + std::string(what));
    else
        problems_.push_back(at + ": " + std::string(what));
}

// The result is false in every case, so a caller can record the mismatch and fail in one return
// statement.
bool DataReader::Expected(std::string_view member, std::string_view expected,
                          const nlohmann::json& j) {
    Problem(member, Str("expected ", expected, ", got ", KindName(j)));
    return false;
}

std::string DataReader::Summary() const {
    if (problems_.empty()) return "";
    if (problems_.size() == 1) return problems_.front();
    // Three problems give the first one followed by " (and 2 more)".
    return Str(problems_.front(), " (and ", problems_.size() - 1, " more)");
}

bool DataReader::Report(std::string_view prefix) const {
    for (const std::string& p : problems_) Log::Error(std::string(prefix) + p);
    return problems_.empty();
}

// Builds paths together with Item: "name" inside item 2 of "tools" becomes "tools[2].name", and a
// member of the root keeps its bare name.
std::string DataReader::Member(std::string_view path, std::string_view name) {
    return path.empty() ? std::string(name) : Str(path, ".", name);
}

std::string DataReader::Item(std::string_view path, size_t index) {
    return Str(path, "[", index, "]");
}

const char* DataReader::KindName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

void DataReader::Unlisted(const nlohmann::json& object, const std::vector<std::string_view>& known,
                          std::string_view path) {
    // A value that isn't an object has no member names to check, so it passes here without a
    // problem.
    if (unknown_ == Unknown::Ignored || !object.is_object()) return;
    for (const auto& item : object.items())
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            Problem(Member(path, item.key()), "unknown member");
}

}  // namespace engine
