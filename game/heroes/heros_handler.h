// The hero catalogue: every hero's look, prices and stats, and the small persisted record
// (name, type, purchased, equipped) it shares with the player-data store after start-up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/fields.h"
#include "game/heroes/catalogue_art.h"

namespace game {

enum class HeroType : int32_t {
    Hero_1 = 0,
    Hero_2,
    Hero_3,
    Hero_4,
    Hero_5,
    Hero_6,
    Hero_7,
    Hero_8,
    Hero_9,
    Hero_10,
    Hero_11,
};

// Persisted per-hero state; written to the save file member by member in this order.
struct HerosBasicData {
    std::optional<std::string> heroName;  // absent: the save holds no name (a null string)
    HeroType heroType = HeroType::Hero_1;
    bool isPurchased = false;
    bool isHeroEquipped = false;
    friend bool operator==(const HerosBasicData&, const HerosBasicData&) = default;
    // As the catalogue file names them.
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("heroName", &HerosBasicData::heroName),
                               engine::Field("heroType", &HerosBasicData::heroType),
                               engine::Field("isPurchased", &HerosBasicData::isPurchased),
                               engine::Field("isHeroEquipped", &HerosBasicData::isHeroEquipped));
    }
};

struct HeroData {
    std::shared_ptr<HerosBasicData> heroData = std::make_shared<HerosBasicData>();
    int32_t coinBuyPrice = 7500;
    int32_t goldBuyPrice = 100;
    SpriteFile heroSprite;
    GunMaterial heroMaterial;
    int32_t strengthValue = 100;
    int32_t staminaValue = 100;
    int32_t healthValue = 100;
    int32_t potentialValue = 100;
    // What the catalogue file gives besides the basic record.
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("coinBuyPrice", &HeroData::coinBuyPrice),
                               engine::Field("goldBuyPrice", &HeroData::goldBuyPrice),
                               engine::Field("heroSprite", &HeroData::heroSprite),
                               engine::Field("heroMaterial", &HeroData::heroMaterial),
                               engine::Field("strengthValue", &HeroData::strengthValue),
                               engine::Field("staminaValue", &HeroData::staminaValue),
                               engine::Field("healthValue", &HeroData::healthValue),
                               engine::Field("potentialValue", &HeroData::potentialValue));
    }
};

class HerosHandler {
  public:
    std::vector<std::shared_ptr<HerosBasicData>> heroBasicDatas;
    std::vector<HeroData> herosData;
    // Entry of the last successful GetSelectedHeroData; -1 before the first.
    int selectedHeroData = -1;
    int32_t selectedheroIndex = 0;

    // Reads the catalogue file (JSON); throws std::runtime_error with the reason when it is
    // missing or malformed, since the game cannot run without its heroes.
    static HerosHandler Load(const std::filesystem::path& file);
    // The shipped catalogue, loaded once from content/catalogue/heroes.json.
    static HerosHandler& Shipped();

    std::vector<std::shared_ptr<HerosBasicData>> GetHerosBasicData();
    void UpdateData();
    HeroData& GetHeroDataByType(HeroType heroType);
    // Null when no hero was ever found purchased and equipped.
    HeroData* GetSelectedHeroData();
    int32_t GetSelectedHeroIndex();
    void HeroPurchased(HeroType heroType);
    void UpdateSelectedHero(HeroType heroType);
    // Publishes the equipped hero: Constants::playerId, and the main menu's picture through
    // PlayerIdChanged (the menu subscribes while it exists).
    void SetPlayerId(int32_t index);
    static engine::Event<int32_t>& PlayerIdChanged();
    const SpriteFile& GetImageByIndex(int32_t index) const;
    const GunMaterial& GetMaterialByIndex(int32_t index) const;

  private:
    // The first hero both purchased and equipped.
    std::optional<size_t> FindSelected() const;
    // Whether an entry has the type; false is logged.
    bool HasEntryOf(HeroType heroType) const;
    void ClearEquipped();
    // Equips every entry of the type (buying it first when asked), in the store too.
    void Equip(HeroType heroType, bool purchase);
};

}  // namespace game
