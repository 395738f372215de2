// JSON onto records: the members a JSON object names overwrite the record's fields, the
// ones it leaves out keep their values, and unknown names are ignored. A member of the
// wrong type (or text that is not JSON) is an error with a clear message and the record
// is left exactly as it was. Records list their fields with engine/fields.h.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/fields.h"
#include "engine/json_bounded.h"

namespace engine {

namespace json_detail {

inline const char* KindName(const nlohmann::json& j) {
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

inline bool Fail(std::string* error, const std::string& path, const char* expected,
                 const nlohmann::json& j) {
    if (error) *error = "member '" + path + "': expected " + expected + ", got " + KindName(j);
    return false;
}

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
bool Read(const nlohmann::json& j, T& out, const std::string& path, std::string* error);

template <typename I>
bool ReadInteger(const nlohmann::json& j, I& out, const std::string& path, std::string* error) {
    using L = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(L::max())) return Fail(error, path, "an integer in range", j);
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (v < static_cast<int64_t>(L::min()) || v > static_cast<int64_t>(L::max()))
                return Fail(error, path, "an integer in range", j);
        } else {
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(L::max()))
                return Fail(error, path, "an integer in range", j);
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
    return Fail(error, path, "an integer", j);
}

template <typename R>
bool Overwrite(const nlohmann::json& j, R& record, const std::string& prefix, std::string* error) {
    if (!j.is_object()) return Fail(error, prefix.empty() ? "(root)" : prefix, "an object", j);
    bool ok = true;
    ForEachField(record, [&](std::string_view name, auto& member) {
        if (!ok) return;
        auto it = j.find(std::string(name));
        if (it == j.end()) return;  // absent: keeps its value
        const std::string path =
            prefix.empty() ? std::string(name) : prefix + "." + std::string(name);
        ok = Read(*it, member, path, error);
    });
    return ok;
}

template <typename T>
bool Read(const nlohmann::json& j, T& out, const std::string& path, std::string* error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return Fail(error, path, "a boolean", j);
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(j, raw, path, error)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, out, path, error);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return Fail(error, path, "a number", j);
        const double d = j.get<double>();
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return Fail(error, path, "a number in range", j);
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return Fail(error, path, "a string", j);
        out = j.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return Fail(error, path, "an array", j);
        T items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            if (!Read(j[i], item, path + "[" + std::to_string(i) + "]", error)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (HasFields<T>) {
        return Overwrite(j, out, path, error);
    } else {
        static_assert(sizeof(T) == 0, "JSON overwrite does not know this field type");
        return false;
    }
}

template <typename T>
nlohmann::json Write(const T& v) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(v);
    } else if constexpr (IsVector<T>::value) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& item : v) a.push_back(Write(item));
        return a;
    } else if constexpr (HasFields<T>) {
        nlohmann::json o = nlohmann::json::object();
        ForEachField(v, [&](std::string_view name, const auto& member) {
            o[std::string(name)] = Write(member);
        });
        return o;
    } else {
        return nlohmann::json(v);
    }
}

}  // namespace json_detail

// Overwrites `record` from a parsed JSON object. On failure `error` (when given) says
// which member was wrong and how, and `record` is unchanged.
template <HasFields T>
bool FromJsonOverwrite(const nlohmann::json& json, T& record, std::string* error = nullptr) {
    T copy = record;
    if (!json_detail::Overwrite(json, copy, "", error)) return false;
    record = std::move(copy);
    return true;
}

// The same from JSON text.
template <HasFields T>
bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
    const std::optional<nlohmann::json> json = ParseJsonBounded(text, error);
    if (!json) return false;
    return FromJsonOverwrite(*json, record, error);
}

// Every listed field of the record as a JSON object.
template <HasFields T>
nlohmann::json ToJson(const T& record) {
    return json_detail::Write(record);
}

}  // namespace engine
