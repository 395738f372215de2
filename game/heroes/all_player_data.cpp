#include "game/heroes/all_player_data.h"

#include <optional>
#include <stdexcept>

#include "engine/content_path.h"
#include "engine/statics.h"
#include "game/heroes/catalogue_file.h"

namespace game {

AllPlayerData AllPlayerData::Load(const std::filesystem::path& file) {
    const auto root = catalogue::ReadFile(file);
    AllPlayerData roster;
    const auto& list = catalogue::List(root, "allPlayerData", file.string());
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string w = file.string() + ": allPlayerData[" + std::to_string(i) + "]";
        const auto& e = list[i];
        if (!e.is_object()) throw std::runtime_error(w + ": not an object");
        AllData d;
        d.playerName = catalogue::Text(e, "playerName", w);
        d.playerID = catalogue::Int(e, "playerID", static_cast<int32_t>(i), w);
        d.playerSprite = catalogue::SpriteOf(e, "playerSprite", w);
        d.teamType = static_cast<TeamType>(catalogue::Int(e, "teamType", 0, w));
        d.heroType = static_cast<HeroType>(catalogue::Int(e, "heroType", 0, w));
        d.isPlayer = catalogue::Bool(e, "isPlayer", false, w);
        roster.allPlayerData.push_back(std::move(d));
    }
    return roster;
}

AllPlayerData& AllPlayerData::Shipped() {
    static std::optional<AllPlayerData> shipped;
    static const bool registered = [] {
        engine::Statics::OnReset([] { shipped.reset(); });
        return true;
    }();
    (void)registered;
    if (!shipped) shipped = Load(engine::ContentPath("catalogue/roster.json"));
    return *shipped;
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

const Sprite& AllPlayerData::GetImageByHeroType(HeroType heroType) {
    for (const auto& d : allPlayerData) {
        if (d.heroType == heroType) {
            desiredSprite = d.playerSprite;
            break;
        }
    }
    return desiredSprite;
}

}  // namespace game
