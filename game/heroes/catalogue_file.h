// Reading the shipped catalogue files (JSON) through the engine's data reader: every member
// that is unknown or of the wrong type is logged with the file and its path, and a catalogue
// with a problem comes back empty, so no caller has to catch; each one says what it does
// without the catalogue.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content_path.h"
#include "engine/data_reader.h"
#include "engine/fields.h"
#include "engine/statics.h"
#include "game/heroes/catalogue_art.h"

namespace game::catalogue {

// A catalogue is a few kilobytes; a larger file is refused unread.
inline constexpr size_t kMaxFileBytes = size_t{4} << 20;

// The whole file, or nothing with the problem in `reader`.
std::optional<nlohmann::json> ReadFile(engine::DataReader& reader,
                                       const std::filesystem::path& file);
// Logs the reader's problems for `file`; true when there was none.
bool Report(const engine::DataReader& reader, const std::filesystem::path& file);

// The names a record lists (engine/fields.h), added to `names`.
template <engine::HasFields T>
void AddFieldNames(std::vector<std::string_view>& names) {
    std::apply([&](const auto&... f) { (names.push_back(f.name), ...); }, T::Fields());
}

// A sprite is its file name; a picture that lies outside the content folder is never read:
// the entry keeps no picture, and says so.
void ReadSprite(engine::DataReader& reader, const nlohmann::json& j, const std::string& path,
                SpriteFile& sprite);

// Every member a record lists, from the entry's member of the same name: an absent one keeps
// the record's value, a mistyped one is a problem.
template <engine::HasFields T>
void ReadFields(engine::DataReader& reader, const nlohmann::json& o, const std::string& path,
                T& record) {
    engine::ForEachField(record, [&](std::string_view field, auto& member) {
        auto it = o.find(std::string(field));
        if (it == o.end()) return;
        const std::string at = engine::DataReader::Member(path, field);
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, SpriteFile>)
            ReadSprite(reader, *it, at, member);
        else
            reader.Read(*it, member, at);
    });
}

// The file's array member `list`, each entry an object read by fill(reader, entry, index,
// path, out) into a new Entry whose members are `Parts`; a member no part lists is a problem.
// Empty, with every problem logged, when the file has one.
template <typename Entry, typename... Parts, typename Fill>
std::vector<Entry> ReadEntries(const std::filesystem::path& file, const char* list, Fill&& fill) {
    std::vector<std::string_view> known;
    (AddFieldNames<Parts>(known), ...);
    engine::DataReader reader;
    std::vector<Entry> entries;
    const std::optional<nlohmann::json> root = ReadFile(reader, file);
    const nlohmann::json* items = nullptr;
    if (root && !root->is_object()) {
        reader.Expected("", "an object", *root);
    } else if (root) {
        const auto it = root->find(list);
        if (it != root->end() && it->is_array())
            items = &*it;
        else
            reader.Problem(list, "expected an array of entries");
    }
    for (size_t i = 0; items && i < items->size(); ++i) {
        const nlohmann::json& e = (*items)[i];
        const std::string path = engine::DataReader::Item(list, i);
        if (!e.is_object()) {
            reader.Expected(path, "an object", e);
            continue;
        }
        reader.Unlisted(e, known, path);
        fill(reader, e, i, path, entries.emplace_back());
    }
    if (!Report(reader, file)) entries.clear();
    return entries;
}

// The entries of the file's array member `list`: each one's basic record (reached through
// `basic`; of the type of its position unless the entry names one) and its own members.
template <typename Entry, typename Basic, typename Type>
std::vector<Entry> LoadEntries(const std::filesystem::path& file, const char* list,
                               std::shared_ptr<Basic> Entry::*basic, Type Basic::*type) {
    return ReadEntries<Entry, Basic, Entry>(file, list,
                                            [&](engine::DataReader& reader, const nlohmann::json& e,
                                                size_t i, const std::string& path, Entry& entry) {
                                                Basic& record = *(entry.*basic);
                                                record.*type = static_cast<Type>(i);
                                                ReadFields(reader, e, path, record);
                                                ReadFields(reader, e, path, entry);
                                            });
}

// The shipped catalogue T, loaded once from the content folder by T::Load and dropped when
// the game's statics are reset.
template <typename T>
T& Shipped(const char* contentFile) {
    static std::optional<T> shipped;
    static const engine::StaticReset staticsReset([] { shipped.reset(); });
    if (!shipped) shipped = T::Load(engine::ContentPath(contentFile));
    return *shipped;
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
