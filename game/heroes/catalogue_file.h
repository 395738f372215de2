// Reading the shipped catalogue files (JSON): small helpers that name the file and the
// member when something is missing or of the wrong type.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content_path.h"
#include "engine/fields.h"
#include "engine/statics.h"
#include "game/heroes/catalogue_art.h"

namespace game::catalogue {

// A catalogue is a few kilobytes; a larger file is refused unread.
inline constexpr size_t kMaxFileBytes = size_t{4} << 20;
// The whole file; throws std::runtime_error naming the file on a read or parse failure.
nlohmann::json ReadFile(const std::filesystem::path& file);
// The array member `name` of the file's object.
const nlohmann::json& List(const nlohmann::json& root, const char* name, const std::string& where);

// Reads the file and calls read(entry, index, where) for each element of its array member
// `name`; `where` names the element for error messages. An element that is not an object
// is an error.
template <typename Read>
void ForEachEntry(const std::filesystem::path& file, const char* name, Read&& read) {
    const auto root = ReadFile(file);
    const auto& list = List(root, name, file.string());
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = file.string() + ": " + name + "[" + std::to_string(i) + "]";
        if (!list[i].is_object()) throw std::runtime_error(where + ": not an object");
        read(list[i], i, where);
    }
}

// The shipped catalogue T, loaded once from the content folder by T::Load and dropped when
// the game's statics are reset.
template <typename T>
T& Shipped(const char* contentFile) {
    static std::optional<T> shipped;
    static const bool registered = [] {
        engine::Statics::OnReset([] { shipped.reset(); });
        return true;
    }();
    (void)registered;
    if (!shipped) shipped = T::Load(engine::ContentPath(contentFile));
    return *shipped;
}

// Optional members: the fallback when absent, an error when of the wrong type.
int32_t Int(const nlohmann::json& o, const char* name, int32_t fallback, const std::string& where);
bool Bool(const nlohmann::json& o, const char* name, bool fallback, const std::string& where);
std::string Text(const nlohmann::json& o, const char* name, const std::string& where);
SpriteFile SpriteOf(const nlohmann::json& o, const char* name, const std::string& where);
GunMaterial MaterialOf(const nlohmann::json& o, const char* name, const std::string& where);

// Every member a record lists (engine/fields.h), from the entry's member of the same name:
// an absent one keeps the record's value, a mistyped one is an error.
template <engine::HasFields T>
void ReadFields(const nlohmann::json& o, const std::string& where, T& record) {
    engine::ForEachField(record, [&](std::string_view field, auto& member) {
        const std::string name(field);
        using Member = std::remove_cvref_t<decltype(member)>;
        // A saved name may be absent (null); the catalogue always gives one.
        if constexpr (std::is_same_v<Member, std::string> ||
                      std::is_same_v<Member, std::optional<std::string>>) {
            if (o.contains(name)) member = Text(o, name.c_str(), where);
        } else if constexpr (std::is_same_v<Member, bool>) {
            member = Bool(o, name.c_str(), member, where);
        } else if constexpr (std::is_same_v<Member, int32_t>) {
            member = Int(o, name.c_str(), member, where);
        } else if constexpr (std::is_enum_v<Member>) {
            member = static_cast<Member>(Int(o, name.c_str(), static_cast<int32_t>(member), where));
        } else if constexpr (std::is_same_v<Member, SpriteFile>) {
            if (o.contains(name)) member = SpriteOf(o, name.c_str(), where);
        } else {
            static_assert(std::is_same_v<Member, GunMaterial>, "a member the catalogue reads");
            if (o.contains(name)) member = MaterialOf(o, name.c_str(), where);
        }
    });
}

// The entries of the file's array member `list`: each one's basic record (reached through
// `basic`; of the type of its position unless the entry names one) and its own members.
template <typename Entry, typename Basic, typename Type>
std::vector<Entry> LoadEntries(const std::filesystem::path& file, const char* list,
                               std::shared_ptr<Basic> Entry::*basic, Type Basic::*type) {
    std::vector<Entry> entries;
    ForEachEntry(file, list, [&](const nlohmann::json& e, size_t i, const std::string& where) {
        Entry& entry = entries.emplace_back();
        Basic& record = *(entry.*basic);
        record.*type = static_cast<Type>(i);
        ReadFields(e, where, record);
        ReadFields(e, where, entry);
    });
    return entries;
}

// The entries' basic records, in order, into `out` (emptied first); returns a copy of it.
template <typename Entry, typename Basic>
std::vector<std::shared_ptr<Basic>> BasicRecordsOf(const std::vector<Entry>& entries,
                                                   std::shared_ptr<Basic> Entry::*basic,
                                                   std::vector<std::shared_ptr<Basic>>& out) {
    out.clear();
    for (const Entry& entry : entries) out.push_back(entry.*basic);
    return out;
}

}  // namespace game::catalogue
