#include "game/heroes/all_player_data.h"

#include "game/heroes/catalogue_file.h"

namespace game {

AllPlayerData AllPlayerData::Load(const std::filesystem::path& file) {
    AllPlayerData roster;
    catalogue::ForEachEntry(file, "allPlayerData", [&](const auto& e, size_t i, const auto& w) {
        AllData d;
        d.playerName = catalogue::Text(e, "playerName", w);
        d.playerID = catalogue::Int(e, "playerID", static_cast<int32_t>(i), w);
        d.playerSprite = catalogue::SpriteOf(e, "playerSprite", w);
        d.teamType = static_cast<TeamType>(catalogue::Int(e, "teamType", 0, w));
        d.heroType = static_cast<HeroType>(catalogue::Int(e, "heroType", 0, w));
        d.isPlayer = catalogue::Bool(e, "isPlayer", false, w);
        roster.allPlayerData.push_back(std::move(d));
    });
    return roster;
}

AllPlayerData& AllPlayerData::Shipped() {
    return catalogue::Shipped<AllPlayerData>("catalogue/roster.json");
}

void AllPlayerData::SetTeamTypeOfPlayer(HeroType heroType, TeamType teamType) {
    for (auto& d : allPlayerData) {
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
            desiredSprite = d.playerSprite;
            break;
        }
    }
    return desiredSprite;
}

}  // namespace game
