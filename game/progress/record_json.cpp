/*
 * Converts the player record to JSON and back. Writing builds an ordered_json, which
 * RecordToJsonText turns into text. Reading goes through an engine::DataReader: the helpers pass
 * each finding to it with a path and return nothing, so the reader's own state decides at the end
 * whether a record comes back. RecordFromJson supplies such a reader and turns failure into an
 * exception. The member names are repeated on the writing and reading sides and must be changed
 * together.
 */
#include "game/progress/record_json.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace game {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// A default-made json is null, so a missing name stays distinct from an empty one.
ordered_json Nullable(const std::optional<std::string>& s) {
    return s ? ordered_json(*s) : ordered_json();
}

// A member the record must have, read into `out`; a missing one is a problem.
template <typename T>
void Required(engine::DataReader& reader, const json& object, const char* name,
              const std::string& path, T& out) {
    // Uses find because [] with an absent key is undefined on a const json. When the member is
    // missing, out keeps the value it had.
    auto it = object.find(name);
    if (it == object.end())
        reader.Problem(path, std::string("missing member \"") + name + "\"");
    else
        reader.Read(*it, out, engine::DataReader::Member(path, name));
}

// A record list: null for none, each item null or an object read by `fill`.
template <typename T, typename F>
void Records(engine::DataReader& reader, const json& object, const char* name,
             std::optional<std::vector<std::shared_ptr<T>>>& out, F&& fill) {
    const std::string path = std::string("record.") + name;
    auto it = object.find(name);
    if (it == object.end()) {
        reader.Problem("record", std::string("missing member \"") + name + "\"");
        return;
    }
    if (it->is_null()) return out.reset();
    if (!it->is_array()) {
        reader.Expected(path, "an array or null", *it);
        return;
    }
    std::vector<std::shared_ptr<T>> records;
    // A wrong item adds nothing to records but does not end the loop, so later items are still
    // checked. Paths use i, the position in the input, rather than the size of records, which
    // falls behind after such an item.
    for (size_t i = 0; i < it->size(); ++i) {
        const json& item = (*it)[i];
        const std::string at = engine::DataReader::Item(path, i);
        if (item.is_null()) {
            records.push_back(nullptr);
        } else if (!item.is_object()) {
            reader.Expected(at, "an object or null", item);
        } else {
            records.push_back(std::make_shared<T>());
            fill(item, at, *records.back());
        }
    }
    out = std::move(records);
}

// The writing twin of Records: null for an absent array, null for a null item.
template <typename T, typename F>
ordered_json RecordsToJson(const std::optional<std::vector<std::shared_ptr<T>>>& records,
                           F&& write) {
    if (!records) return nullptr;
    // Made an array explicitly: a default json is null, so an empty list would otherwise come out
    // as null and be read back as absent.
    ordered_json out = ordered_json::array();
    for (const auto& r : *records) {
        if (!r) {
            out.push_back(nullptr);
            continue;
        }
        // Each entry is written by value, so a record held twice in the list becomes two equal
        // objects, and reading them makes two separate records.
        ordered_json item;
        write(*r, item);
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace

ordered_json RecordToJson(const DataSavedInXML& record) {
    // An ordered_json keeps members in the order assigned here, where plain json would sort them
    // by name.
    ordered_json j;
    j["characterName"] = Nullable(record.characterName);
    j["coins"] = record.coins;
    j["unlockedLevels"] = record.unlockedLevels;
    j["gold"] = record.gold;
    j["gunData"] = RecordsToJson(record.gunData, [](const GunsBasicData& g, ordered_json& item) {
        item["gunName"] = Nullable(g.gunName);
        item["gunType"] = static_cast<int32_t>(g.gunType);
        item["isGunPurchased"] = g.isGunPurchased;
        item["isGunEquipped"] = g.isGunEquipped;
    });
    j["heroData"] = RecordsToJson(record.heroData, [](const HerosBasicData& h, ordered_json& item) {
        item["heroName"] = Nullable(h.heroName);
        item["heroType"] = static_cast<int32_t>(h.heroType);
        item["isPurchased"] = h.isPurchased;
        item["isHeroEquipped"] = h.isHeroEquipped;
    });
    return j;
}

// Indents by one space and leaves non-ASCII text unescaped. A byte that is not valid UTF-8 turns
// into U+FFFD, so such a name cannot be recovered from this text.
std::string RecordToJsonText(const DataSavedInXML& record) {
    // Names from other writers may hold bytes that are not UTF-8; show them, don't fail.
    return RecordToJson(record).dump(1, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

std::optional<DataSavedInXML> ReadRecordJson(engine::DataReader& reader, const json& j) {
    if (!j.is_object()) {
        reader.Expected("record", "an object", j);
        return std::nullopt;
    }
    DataSavedInXML r;
    // Named when the reader names unknown members (a misspelt "coin" beside the others would
    // otherwise be dropped without a word).
    reader.Unlisted(j, {"characterName", "coins", "unlockedLevels", "gold", "gunData", "heroData"},
                    "record");
    Required(reader, j, "characterName", "record", r.characterName);
    Required(reader, j, "coins", "record", r.coins);
    Required(reader, j, "unlockedLevels", "record", r.unlockedLevels);
    Required(reader, j, "gold", "record", r.gold);
    Records<GunsBasicData>(
        reader, j, "gunData", r.gunData,
        [&](const json& o, const std::string& at, GunsBasicData& g) {
            reader.Unlisted(o, {"gunName", "gunType", "isGunPurchased", "isGunEquipped"}, at);
            Required(reader, o, "gunName", at, g.gunName);
            Required(reader, o, "gunType", at, g.gunType);
            Required(reader, o, "isGunPurchased", at, g.isGunPurchased);
            Required(reader, o, "isGunEquipped", at, g.isGunEquipped);
        });
    Records<HerosBasicData>(
        reader, j, "heroData", r.heroData,
        [&](const json& o, const std::string& at, HerosBasicData& h) {
            reader.Unlisted(o, {"heroName", "heroType", "isPurchased", "isHeroEquipped"}, at);
            Required(reader, o, "heroName", at, h.heroName);
            Required(reader, o, "heroType", at, h.heroType);
            Required(reader, o, "isPurchased", at, h.isPurchased);
            Required(reader, o, "isHeroEquipped", at, h.isHeroEquipped);
        });
    // A problem can leave a field at its default or a list short, so the partly filled r is
    // dropped unless the reader is satisfied.
    if (!reader.Ok()) return std::nullopt;
    return r;
}

DataSavedInXML RecordFromJson(const json& j) {
    // Members the record does not know are tolerated here; a missing one still ends in the
    // exception below.
    engine::DataReader reader(engine::DataReader::Unknown::Ignored,
                              engine::DataReader::Style::Plain);
    std::optional<DataSavedInXML> record = ReadRecordJson(reader, j);
    if (!record) throw std::invalid_argument(reader.Summary());
    return *record;
}

}  // namespace game
