#include "game/heroes/heros_handler.h"

#include <optional>

#include "engine/log.h"
#include "engine/statics.h"
#include "game/heroes/catalogue_file.h"
#include "game/progress/constants.h"
#include "game/progress/xml_data.h"

namespace game {

HerosHandler HerosHandler::Load(const std::filesystem::path& file) {
    HerosHandler handler;
    catalogue::ForEachEntry(file, "herosData", [&](const auto& e, size_t i, const auto& w) {
        HeroData hero;
        auto& basic = *hero.heroData;
        basic.heroName = catalogue::Text(e, "heroName", w);
        basic.heroType =
            static_cast<HeroType>(catalogue::Int(e, "heroType", static_cast<int32_t>(i), w));
        basic.isPurchased = catalogue::Bool(e, "isPurchased", false, w);
        basic.isHeroEquipped = catalogue::Bool(e, "isHeroEquipped", false, w);
        hero.coinBuyPrice = catalogue::Int(e, "coinBuyPrice", hero.coinBuyPrice, w);
        hero.goldBuyPrice = catalogue::Int(e, "goldBuyPrice", hero.goldBuyPrice, w);
        hero.heroSprite = catalogue::SpriteOf(e, "heroSprite", w);
        hero.heroMaterial = catalogue::MaterialOf(e, "heroMaterial", w);
        hero.strengthValue = catalogue::Int(e, "strengthValue", hero.strengthValue, w);
        hero.staminaValue = catalogue::Int(e, "staminaValue", hero.staminaValue, w);
        hero.healthValue = catalogue::Int(e, "healthValue", hero.healthValue, w);
        hero.potentialValue = catalogue::Int(e, "potentialValue", hero.potentialValue, w);
        handler.herosData.push_back(std::move(hero));
    });
    return handler;
}

HerosHandler& HerosHandler::Shipped() {
    return catalogue::Shipped<HerosHandler>("catalogue/heroes.json");
}

engine::Event<int32_t>& HerosHandler::PlayerIdChanged() {
    static engine::Event<int32_t> event;
    static const bool registered = [] {
        engine::Statics::OnReset([] { event.Clear(); });
        return true;
    }();
    (void)registered;
    return event;
}

std::vector<std::shared_ptr<HerosBasicData>> HerosHandler::GetHerosBasicData() {
    heroBasicDatas.clear();
    for (const auto& hero : herosData) heroBasicDatas.push_back(hero.heroData);
    return heroBasicDatas;
}

void HerosHandler::UpdateData() {
    if (XMLData* store = XMLData::instance.Get()) {
        for (auto& hero : herosData) {
            // Before any lookup has found a record the entry keeps its own.
            if (auto shared = store->GetHeroBasicDataByType(hero.heroData->heroType))
                hero.heroData = shared;
        }
    }
    for (size_t i = 0; i < herosData.size(); ++i) {
        if (herosData[i].heroData->isHeroEquipped) {
            SetPlayerId(static_cast<int32_t>(i));
            engine::Log::Info(engine::Str("Selected player id is : ", i));
            break;
        }
    }
}

HeroData& HerosHandler::GetHeroDataByType(HeroType heroType) {
    const auto t = static_cast<int32_t>(heroType);
    const bool mapped =
        t >= static_cast<int32_t>(HeroType::Hero_2) && t <= static_cast<int32_t>(HeroType::Hero_10);
    const size_t index = mapped ? static_cast<size_t>(t) : 0;
    return herosData.at(index < herosData.size() ? index : 0);
}

std::optional<size_t> HerosHandler::FindSelected() const {
    for (size_t i = 0; i < herosData.size(); ++i) {
        const auto& r = *herosData[i].heroData;
        if (r.isPurchased && r.isHeroEquipped) return i;
    }
    return std::nullopt;
}

HeroData* HerosHandler::GetSelectedHeroData() {
    if (const auto i = FindSelected()) selectedHeroData = static_cast<int>(*i);
    return selectedHeroData >= 0 ? &herosData[static_cast<size_t>(selectedHeroData)] : nullptr;
}

int32_t HerosHandler::GetSelectedHeroIndex() {
    if (const auto i = FindSelected()) selectedheroIndex = static_cast<int32_t>(*i);
    return selectedheroIndex;
}

void HerosHandler::ClearEquipped() {
    for (auto& hero : herosData) hero.heroData->isHeroEquipped = false;
}

void HerosHandler::HeroPurchased(HeroType heroType) {
    ClearEquipped();
    for (size_t i = 0; i < herosData.size(); ++i) {
        auto& r = *herosData[i].heroData;
        if (r.heroType != heroType) continue;
        r.isPurchased = true;
        r.isHeroEquipped = true;
        SetPlayerId(static_cast<int32_t>(i));
        if (XMLData* store = XMLData::instance.Get()) store->HeroPurchased(static_cast<int32_t>(i));
    }
}

void HerosHandler::UpdateSelectedHero(HeroType heroType) {
    ClearEquipped();
    for (size_t i = 0; i < herosData.size(); ++i) {
        auto& r = *herosData[i].heroData;
        if (r.heroType != heroType) continue;
        r.isHeroEquipped = true;
        SetPlayerId(static_cast<int32_t>(i));
        if (XMLData* store = XMLData::instance.Get()) store->HeroEquipped(static_cast<int32_t>(i));
    }
}

void HerosHandler::SetPlayerId(int32_t index) {
    Constants::playerId = index;
    PlayerIdChanged().Invoke(index);
}

const SpriteFile& HerosHandler::GetImageByIndex(int32_t index) const {
    return herosData.at(static_cast<size_t>(index)).heroSprite;
}

const GunMaterial& HerosHandler::GetMaterialByIndex(int32_t index) const {
    return herosData.at(static_cast<size_t>(index)).heroMaterial;
}

}  // namespace game
