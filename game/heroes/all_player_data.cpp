/*
 * Fills the roster from JSON and finds its entries by hero type or position. The copy behind
 * Shipped is shared and mutable, so a team set through it stays until the game's statics are
 * reset.
 */
#include "game/heroes/all_player_data.h"

#include "game/heroes/catalogue_file.h"

namespace game {

AllPlayerData AllPlayerData::Load(const std::filesystem::path& file) {
    AllPlayerData roster;
    roster.allPlayerData = catalogue::ReadEntries<AllData, AllData>(
        file, "allPlayerData",
        [](engine::DataReader& reader, const nlohmann::json& e, size_t i, const std::string& path,
           AllData& d) {
            // Set before ReadFields, which leaves a member alone when the entry lacks it: the
            // third entry without a playerID keeps 2.
            d.playerID = static_cast<int32_t>(i);  // unless the entry gives one
            catalogue::ReadFields(reader, e, path, d);
        });
    return roster;
}

AllPlayerData& AllPlayerData::Shipped() {
    return catalogue::Shipped<AllPlayerData>("catalogue/roster.json");
}

void AllPlayerData::SetTeamTypeOfPlayer(HeroType heroType, TeamType teamType) {
    for (auto& d : allPlayerData) {
        // The first match wins; later entries with the same hero type keep their team.
        if (d.heroType == heroType) {
            d.teamType = teamType;
            return;
        }
    }
}

void AllPlayerData::SetPlayerTeam(int32_t index, TeamType teamType) {
    if (index < 0 || static_cast<size_t>(index) >= allPlayerData.size()) return;
    auto& d = allPlayerData[static_cast<size_t>(index)];
    d.isPlayer = true;
    d.teamType = teamType;
}

const SpriteFile& AllPlayerData::GetImageByHeroType(HeroType heroType) {
    for (const auto& d : allPlayerData) {
        if (d.heroType == heroType) {
            // Copied into the member the returned reference points at, so a later match changes
            // what an earlier caller still holds.
            desiredSprite = d.playerSprite;
            break;
        }
    }
    return desiredSprite;
}

}  // namespace game
