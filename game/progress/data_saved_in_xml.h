// The player record kept in the save file: name, balances, unlocked levels and the hero and
// gun records, built from the player-data store and read back into it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/progress/catalogue_records.h"

namespace game {

class XMLData;

class DataSavedInXML {
  public:
    std::optional<std::string> characterName;  // absent: the file holds no name
    int32_t coins = 0;
    int32_t unlockedLevels = 0;
    int32_t gold = 0;
    std::optional<GunRecords> gunData;  // absent: the file holds no gun array
    std::optional<HeroRecords> heroData;
    // Members the file's classes lack (an older layout), as "player record coins" or "hero
    // record isHeroEquipped": they read as their defaults. Not part of the record's value.
    std::vector<std::string> missingMembers;

    DataSavedInXML() = default;
    // A snapshot of the store; the arrays share the store's record objects.
    explicit DataSavedInXML(const XMLData& character);

    // Same values, record by record (not the same objects).
    friend bool operator==(const DataSavedInXML& a, const DataSavedInXML& b);
};

}  // namespace game
