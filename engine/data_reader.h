// The one reader for the game's data files (level files, catalogues, ad units, the simulated
// services' settings, the save record as JSON, remote documents): it parses with a bound on
// nesting, follows the member path, names every unknown or mistyped member it meets (it does
// not stop at the first), and gives the value or nothing. Records list their fields with
// engine/fields.h; a format with rules of its own reads its values one by one through the
// same reader, so every file's problems read alike.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/fields.h"
#include "engine/json_bounded.h"
#include "engine/log.h"

namespace engine {

class DataReader {
  public:
    // A record's members that it does not list: each one a problem, or passed over (for
    // documents that carry other readers' keys too).
    enum class Unknown { Named, Ignored };
    // How a problem reads: "member 'a.b': expected ..." or "a.b: must be ...".
    enum class Style { Quoted, Plain };

    explicit DataReader(Unknown unknown = Unknown::Named, Style style = Style::Quoted)
        : unknown_(unknown), style_(style) {}

    // The document, or nothing with a problem: text that is not JSON, or nested deeper than
    // `maxDepth` (refused while it is parsed, before it costs memory or stack).
    std::optional<nlohmann::json> Parse(std::string_view text, int maxDepth = kMaxJsonDepth);

    // A problem at `member` (a path such as "units[2].size"; empty for the whole document).
    void Problem(std::string_view member, std::string_view what);
    // A problem with the file itself (it cannot be read, it is not JSON).
    void Unreadable(std::string why) { problems_.push_back(std::move(why)); }
    // The usual problem: "expected <expected>, got <what j is>".
    bool Expected(std::string_view member, std::string_view expected, const nlohmann::json& j);

    bool Ok() const { return problems_.empty(); }
    const std::vector<std::string>& Problems() const { return problems_; }
    // The first problem, and how many more there are: one line for a caller's message.
    std::string Summary() const;
    // Logs every problem as an error line after `prefix`; true when there was none.
    bool Report(std::string_view prefix) const;

    static std::string Member(std::string_view path, std::string_view name);
    static std::string Item(std::string_view path, size_t index);
    // What a value is, as problems name it: "a string", "an integer", "null", ...
    static const char* KindName(const nlohmann::json& j);

    // Reads `j` into `out` by the kind of T: bool; an integer or enum in T's range; a finite
    // number in T's range; text; optional text (null: none); a list of any of these (a fixed
    // array: of its size); a record
    // with Fields(), whose members `j` names overwrite and the rest keep their values. False
    // with every problem found when `j` does not fit; `out` is then unchanged.
    template <typename T>
    bool Read(const nlohmann::json& j, T& out, std::string_view member);
    // Members of `object` that `known` does not list, each a problem unless unknown members
    // are passed over.
    void Unlisted(const nlohmann::json& object, const std::vector<std::string_view>& known,
                  std::string_view path);

  private:
    template <typename T>
    struct IsVector : std::false_type {};
    template <typename T, typename A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <typename T>
    struct IsArray : std::false_type {};
    template <typename T, size_t N>
    struct IsArray<std::array<T, N>> : std::true_type {};

    template <typename I>
    bool Integer(const nlohmann::json& j, I& out, std::string_view member);
    template <HasFields R>
    bool Record(const nlohmann::json& j, R& record, std::string_view path);

    Unknown unknown_;
    Style style_;
    std::vector<std::string> problems_;
};

// `record` overwritten from a parsed object, or left as it was with the problems in `reader`.
template <HasFields T>
bool ReadInto(DataReader& reader, const nlohmann::json& j, T& record) {
    return reader.Read(j, record, "");
}

// The record the text describes (over `start`), or nothing with the problems in `reader`.
template <HasFields T>
std::optional<T> ReadRecord(DataReader& reader, std::string_view text, T start = T{}) {
    const std::optional<nlohmann::json> j = reader.Parse(text);
    if (!j || !reader.Read(*j, start, "")) return std::nullopt;
    return start;
}

// Remote documents onto records (unknown members passed over): false with `error` (when
// given) naming the first problem, and `record` unchanged.
template <HasFields T>
bool FromJsonOverwrite(const nlohmann::json& json, T& record, std::string* error = nullptr) {
    DataReader reader(DataReader::Unknown::Ignored);
    if (reader.Read(json, record, "")) return true;
    if (error) *error = reader.Summary();
    return false;
}
template <HasFields T>
bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
    DataReader reader(DataReader::Unknown::Ignored);
    const std::optional<nlohmann::json> json = reader.Parse(text);
    if (json && reader.Read(*json, record, "")) return true;
    if (error) *error = reader.Summary();
    return false;
}

// Every listed field of the record as a JSON object.
template <typename T>
nlohmann::json ToJson(const T& v);

// --- implementation ----------------------------------------------------------------------

template <typename I>
bool DataReader::Integer(const nlohmann::json& j, I& out, std::string_view member) {
    using L = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(L::max())) return Expected(member, "an integer in range", j);
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (v < static_cast<int64_t>(L::min()) || v > static_cast<int64_t>(L::max()))
                return Expected(member, "an integer in range", j);
        } else {
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(L::max()))
                return Expected(member, "an integer in range", j);
        }
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_float()) {
        // 3.0 is an integer written as a number; 3.5 is not.
        const double d = j.get<double>();
        // max + 1 is exact where max itself would round up (64-bit), so < keeps the cast defined.
        if (std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(L::min()) &&
            d < static_cast<double>(L::max()) + 1.0) {
            out = static_cast<I>(d);
            return true;
        }
    }
    return Expected(member, "an integer", j);
}

template <HasFields R>
bool DataReader::Record(const nlohmann::json& j, R& record, std::string_view path) {
    if (!j.is_object()) return Expected(path, "an object", j);
    const size_t before = problems_.size();
    R copy = record;
    ForEachField(copy, [&](std::string_view name, auto& member) {
        auto it = j.find(std::string(name));
        if (it != j.end()) Read(*it, member, Member(path, name));  // absent: keeps its value
    });
    if (unknown_ == Unknown::Named) {
        for (const auto& item : j.items()) {
            bool listed = false;
            ForEachField(copy, [&](std::string_view name, const auto&) {
                listed = listed || name == item.key();
            });
            if (!listed) Problem(Member(path, item.key()), "unknown member");
        }
    }
    if (problems_.size() != before) return false;
    record = std::move(copy);
    return true;
}

template <typename T>
bool DataReader::Read(const nlohmann::json& j, T& out, std::string_view member) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return Expected(member, "a boolean", j);
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!Integer(j, raw, member)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return Integer(j, out, member);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return Expected(member, "a number", j);
        const double d = j.get<double>();
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return Expected(member, "a number in range", j);
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return Expected(member, "a string", j);
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) return Expected(member, "a string or null", j);
        out = j.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return Expected(member, "an array", j);
        const size_t before = problems_.size();
        T items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            Read(j[i], item, Item(member, i));  // every item's problems, not the first only
            items.push_back(std::move(item));
        }
        if (problems_.size() != before) return false;
        out = std::move(items);
        return true;
    } else if constexpr (IsArray<T>::value) {
        if (!j.is_array() || j.size() != out.size())
            return Expected(member, Str("an array of ", out.size()), j);
        const size_t before = problems_.size();
        T items = out;
        for (size_t i = 0; i < items.size(); ++i) Read(j[i], items[i], Item(member, i));
        if (problems_.size() != before) return false;
        out = items;
        return true;
    } else if constexpr (HasFields<T>) {
        return Record(j, out, member);
    } else {
        static_assert(sizeof(T) == 0, "the data reader does not know this field type");
        return false;
    }
}

template <typename T>
nlohmann::json ToJson(const T& v) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(v);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return v ? nlohmann::json(*v) : nlohmann::json();
    } else if constexpr (requires { v.begin(); } && !std::is_same_v<T, std::string>) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& item : v) a.push_back(ToJson(item));
        return a;
    } else if constexpr (HasFields<T>) {
        nlohmann::json o = nlohmann::json::object();
        ForEachField(v, [&](std::string_view name, const auto& member) {
            o[std::string(name)] = ToJson(member);
        });
        return o;
    } else {
        return nlohmann::json(v);
    }
}

}  // namespace engine
