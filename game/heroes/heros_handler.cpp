/*
 * Holds the hero entries and keeps their purchased and equipped marks in step with the player-data
 * store. Loading fills herosData; UpdateData then swaps the entries' own records for the store's,
 * so both sides work on the same objects. HeroPurchased and UpdateSelectedHero go through Equip,
 * which rewrites the marks, publishes the position through SetPlayerId and tells the store. A
 * position in herosData doubles as the hero's index, so reordering the entries would change what a
 * published index means.
 */
#include "game/heroes/heros_handler.h"

#include <cassert>
#include <optional>

#include "engine/log.h"
#include "engine/statics.h"
#include "game/heroes/catalogue_file.h"
#include "game/progress/constants.h"
#include "game/progress/xml_data.h"

namespace game {

HerosHandler HerosHandler::Load(const std::filesystem::path& file) {
    HerosHandler handler;
    handler.herosData =
        catalogue::LoadEntries(file, "herosData", &HeroData::heroData, &HerosBasicData::heroType);
    return handler;
}

HerosHandler& HerosHandler::Shipped() {
    return catalogue::Shipped<HerosHandler>("catalogue/heroes.json");
}

engine::Event<int32_t>& HerosHandler::PlayerIdChanged() {
    static engine::Event<int32_t> event;
    static const engine::StaticReset staticsReset([] { event.Clear(); });
    return event;
}

std::vector<std::shared_ptr<HerosBasicData>> HerosHandler::GetHerosBasicData() {
    return catalogue::BasicRecordsOf(herosData, &HeroData::heroData, heroBasicDatas);
}

void HerosHandler::UpdateData() {
    if (XMLData* store = XMLData::instance.Get()) {
        for (auto& hero : herosData) {
            // Before any lookup has found a record the entry keeps its own.
            if (auto shared = store->GetHeroBasicDataByType(hero.heroData->heroType))
                hero.heroData = shared;
        }
    }
    // Publishes the first equipped entry and stops; with none equipped, Constants::playerId keeps
    // its value and no event fires.
    for (size_t i = 0; i < herosData.size(); ++i) {
        if (herosData[i].heroData->isHeroEquipped) {
            SetPlayerId(static_cast<int32_t>(i));
            engine::Log::Info(engine::Str("Selected player id is : ", i));
            break;
        }
    }
}

// Uses the type's numeric value as a position and does not compare the entry's own type. Hero_1,
// types outside the range and positions past the end fall back to entry 0: value 7 in a catalogue
// of five gives entry 0. An empty catalogue makes at() throw.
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
    // A failed search leaves the remembered position alone, so the last hero found is still
    // returned. The pointer goes into herosData and dangles if the vector reallocates.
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

bool HerosHandler::HasEntryOf(HeroType heroType) const {
    for (const auto& hero : herosData)
        if (hero.heroData->heroType == heroType) return true;
    // Clearing the equipped marks for it would leave no hero equipped at the next save.
    engine::Log::Error(engine::Str("heroes: no hero of type ", static_cast<int32_t>(heroType),
                                   " in the catalogue; nothing changed"));
    return false;
}

void HerosHandler::HeroPurchased(HeroType heroType) {
    Equip(heroType, true);
}

void HerosHandler::UpdateSelectedHero(HeroType heroType) {
    Equip(heroType, false);
}

void HerosHandler::Equip(HeroType heroType, bool purchase) {
    if (!HasEntryOf(heroType)) return;
    ClearEquipped();
    // Runs on past the first match: if entries 2 and 5 share the type, both are equipped and
    // playerId ends as 5.
    for (size_t i = 0; i < herosData.size(); ++i) {
        auto& r = *herosData[i].heroData;
        if (r.heroType != heroType) continue;
        if (purchase) r.isPurchased = true;
        r.isHeroEquipped = true;
        const auto index = static_cast<int32_t>(i);
        SetPlayerId(index);
        if (XMLData* store = XMLData::instance.Get())
            purchase ? store->HeroPurchased(index) : store->HeroEquipped(index);
    }
}

void HerosHandler::SetPlayerId(int32_t index) {
    // Set before the event, so a listener that reads Constants::playerId sees the new hero.
    Constants::playerId = index;
    PlayerIdChanged().Invoke(index);
}

// Callers pass a position inside the catalogue (a hero index from the save is checked
// first); another one is a bug.
const SpriteFile& HerosHandler::GetImageByIndex(int32_t index) const {
    assert(index >= 0 && static_cast<size_t>(index) < herosData.size());
    return herosData.at(static_cast<size_t>(index)).heroSprite;
}

const GunMaterial& HerosHandler::GetMaterialByIndex(int32_t index) const {
    assert(index >= 0 && static_cast<size_t>(index) < herosData.size());
    return herosData.at(static_cast<size_t>(index)).heroMaterial;
}

}  // namespace game
