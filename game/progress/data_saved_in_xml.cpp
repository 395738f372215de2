/*
 * Copies the player-data store into a save record and compares two such records by content. The
 * copy takes the record pointers, not the records, so a later change to a hero in the store also
 * shows in the snapshot.
 */
#include "game/progress/data_saved_in_xml.h"

#include "game/progress/xml_data.h"

namespace game {
namespace {

template <typename T>
bool SameRecords(const std::optional<std::vector<std::shared_ptr<T>>>& a,
                 const std::optional<std::vector<std::shared_ptr<T>>>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->size() != b->size()) return false;
    for (size_t i = 0; i < a->size(); ++i) {
        const auto& x = (*a)[i];
        const auto& y = (*b)[i];
        // Two null items count as equal, a null and a record do not. Testing this first keeps the
        // comparison below from dereferencing null.
        if (!x || !y) {
            if (x || y) return false;
        } else if (!(*x == *y)) {
            return false;
        }
    }
    return true;
}

}  // namespace

DataSavedInXML::DataSavedInXML(const XMLData& character)
    : characterName(character.nameOfPlayer),
      coins(character.coins),
      unlockedLevels(character.unlockLevels),
      gold(character.goldAmount),
      gunData(character.gunsBasicData),
      heroData(character.heroBasicData) {}

bool operator==(const DataSavedInXML& a, const DataSavedInXML& b) {
    return a.characterName == b.characterName && a.coins == b.coins &&
           a.unlockedLevels == b.unlockedLevels && a.gold == b.gold &&
           SameRecords(a.gunData, b.gunData) && SameRecords(a.heroData, b.heroData);
}

}  // namespace game
