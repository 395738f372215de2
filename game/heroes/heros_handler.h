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
#include "game/progress/catalogue_records.h"

namespace game {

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

class HerosHandler : public HeroRecordSource {
  public:
    std::vector<std::shared_ptr<HerosBasicData>> heroBasicDatas;
    std::vector<HeroData> herosData;
    // Entry of the last successful GetSelectedHeroData; -1 before the first.
    int selectedHeroData = -1;
    int32_t selectedheroIndex = 0;

    // Reads the catalogue file (JSON); empty, with every problem logged, when it is missing
    // or malformed (the callers say what they do without heroes).
    static HerosHandler Load(const std::filesystem::path& file);
    // The shipped catalogue, loaded once from content/catalogue/heroes.json.
    static HerosHandler& Shipped();

    HeroRecords GetHerosBasicData() override;
    void UpdateData() override;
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
