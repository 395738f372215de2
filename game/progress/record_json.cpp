#include "game/progress/record_json.h"

#include <limits>

namespace game {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

ordered_json Nullable(const std::optional<std::string>& s) {
    return s ? ordered_json(*s) : ordered_json();
}

[[noreturn]] void Bad(const std::string& where, const std::string& what) {
    throw std::invalid_argument(where + ": " + what);
}

const json& Member(const json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) Bad(where, std::string("missing member \"") + name + "\"");
    return *it;
}

int32_t Int(const json& object, const char* name, const std::string& where) {
    const json& v = Member(object, name, where);
    if (!v.is_number_integer()) Bad(where + "." + name, "not an integer");
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            Bad(where + "." + name, "out of the 32-bit range");
        return static_cast<int32_t>(v.get<uint64_t>());
    }
    const auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        Bad(where + "." + name, "out of the 32-bit range");
    return static_cast<int32_t>(i);
}

bool Bool(const json& object, const char* name, const std::string& where) {
    const json& v = Member(object, name, where);
    if (!v.is_boolean()) Bad(where + "." + name, "not true or false");
    return v.get<bool>();
}

std::optional<std::string> Text(const json& object, const char* name, const std::string& where) {
    const json& v = Member(object, name, where);
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) Bad(where + "." + name, "not a string or null");
    return v.get<std::string>();
}

template <typename T, typename F>
std::optional<std::vector<std::shared_ptr<T>>> Records(const json& object, const char* name,
                                                       F&& fill) {
    const json& v = Member(object, name, "record");
    if (v.is_null()) return std::nullopt;
    if (!v.is_array()) Bad(std::string("record.") + name, "not an array or null");
    std::vector<std::shared_ptr<T>> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string where = std::string("record.") + name + "[" + std::to_string(i) + "]";
        if (v[i].is_null()) {
            out.push_back(nullptr);
            continue;
        }
        if (!v[i].is_object()) Bad(where, "not an object or null");
        auto r = std::make_shared<T>();
        fill(v[i], where, *r);
        out.push_back(std::move(r));
    }
    return out;
}

// The writing twin of Records: null for an absent array, null for a null item.
template <typename T, typename F>
ordered_json RecordsToJson(const std::optional<std::vector<std::shared_ptr<T>>>& records,
                           F&& write) {
    if (!records) return nullptr;
    ordered_json out = ordered_json::array();
    for (const auto& r : *records) {
        if (!r) {
            out.push_back(nullptr);
            continue;
        }
        ordered_json item;
        write(*r, item);
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace

ordered_json RecordToJson(const DataSavedInXML& record) {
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

std::string RecordToJsonText(const DataSavedInXML& record) {
    // Names from other writers may hold bytes that are not UTF-8; show them, don't fail.
    return RecordToJson(record).dump(1, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

DataSavedInXML RecordFromJson(const json& j) {
    if (!j.is_object()) Bad("record", "not a JSON object");
    DataSavedInXML r;
    r.characterName = Text(j, "characterName", "record");
    r.coins = Int(j, "coins", "record");
    r.unlockedLevels = Int(j, "unlockedLevels", "record");
    r.gold = Int(j, "gold", "record");
    r.gunData = Records<GunsBasicData>(j, "gunData",
                                       [](const json& o, const std::string& w, GunsBasicData& g) {
                                           g.gunName = Text(o, "gunName", w);
                                           g.gunType = static_cast<GunType>(Int(o, "gunType", w));
                                           g.isGunPurchased = Bool(o, "isGunPurchased", w);
                                           g.isGunEquipped = Bool(o, "isGunEquipped", w);
                                       });
    r.heroData = Records<HerosBasicData>(
        j, "heroData", [](const json& o, const std::string& w, HerosBasicData& h) {
            h.heroName = Text(o, "heroName", w);
            h.heroType = static_cast<HeroType>(Int(o, "heroType", w));
            h.isPurchased = Bool(o, "isPurchased", w);
            h.isHeroEquipped = Bool(o, "isHeroEquipped", w);
        });
    return r;
}

}  // namespace game
