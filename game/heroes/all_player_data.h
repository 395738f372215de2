// The roster: named characters with a picture, a team and the hero they play as. Shipped as
// data beside the hero and gun catalogues.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/fields.h"
#include "game/heroes/catalogue_art.h"
#include "game/heroes/heros_handler.h"

namespace game {

enum class TeamType : int32_t { None = 0, TeamA = 1, TeamB = 2 };

struct AllData {
    std::string playerName;
    int32_t playerID = 0;
    SpriteFile playerSprite;
    TeamType teamType = TeamType::None;
    HeroType heroType = HeroType::Hero_1;
    bool isPlayer = false;
    // As the roster file names them.
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("playerName", &AllData::playerName),
                               engine::Field("playerID", &AllData::playerID),
                               engine::Field("playerSprite", &AllData::playerSprite),
                               engine::Field("teamType", &AllData::teamType),
                               engine::Field("heroType", &AllData::heroType),
                               engine::Field("isPlayer", &AllData::isPlayer));
    }
};

class AllPlayerData {
  public:
    std::vector<AllData> allPlayerData;
    SpriteFile desiredSprite;

    // Reads the roster file (JSON); empty, with every problem logged, when it is missing or
    // malformed.
    static AllPlayerData Load(const std::filesystem::path& file);
    // The shipped roster, loaded once from content/catalogue/roster.json.
    static AllPlayerData& Shipped();

    void SetTeamTypeOfPlayer(HeroType heroType, TeamType teamType);
    // An index outside the roster is ignored.
    void SetPlayerTeam(int32_t index, TeamType teamType);
    const SpriteFile& GetImageByHeroType(HeroType heroType);
};

}  // namespace game
