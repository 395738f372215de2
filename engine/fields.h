// Field lists for plain records: a record names its members once, in declaration order,
// and generic code (JSON overwrite, JSON output, debug dumps) walks them.
//
//     struct Settings {
//         int coins = 0;
//         std::string name;
//         static constexpr auto Fields() {
//             return std::make_tuple(engine::Field("coins", &Settings::coins),
//                                    engine::Field("name", &Settings::name));
//         }
//     };
#pragma once

#include <string_view>
#include <tuple>
#include <utility>

namespace engine {

template <typename Record, typename Member>
struct FieldRef {
    std::string_view name;
    Member Record::*member;
};

template <typename Record, typename Member>
constexpr FieldRef<Record, Member> Field(std::string_view name, Member Record::*member) {
    return {name, member};
}

template <typename T>
concept HasFields = requires {
    T::Fields();
};

// fn(name, member) for every field, in the order the record lists them.
template <HasFields T, typename Fn>
void ForEachField(T& record, Fn&& fn) {
    std::apply([&](const auto&... f) { (fn(f.name, record.*(f.member)), ...); }, T::Fields());
}
template <HasFields T, typename Fn>
void ForEachField(const T& record, Fn&& fn) {
    std::apply([&](const auto&... f) { (fn(f.name, record.*(f.member)), ...); }, T::Fields());
}

}  // namespace engine
