/*
 * Checks shared by the hero screens; they only look up, test and log, while paying and equipping
 * stay with the caller.
 */
#include "game/heroes/hero_entries.h"

#include <string>

#include "engine/log.h"

namespace game::heroes {

HeroData* EntryOf(HerosHandler* catalogue, HeroType heroType) {
    if (!catalogue || catalogue->herosData.empty()) return nullptr;
    return &catalogue->GetHeroDataByType(heroType);
}

bool MayBuy(const HeroData& entry, int32_t price) {
    // The record must be set; only the name may be absent and is then logged as empty.
    const std::string name = entry.heroData->heroName.value_or("");
    if (entry.heroData->isPurchased) {
        engine::Log::Info("heroes: " + name + " is owned already");
        return false;
    }
    // Zero passes, so a hero may be free; ownership is tested first, so an owned hero is reported
    // as owned whatever its price.
    if (price < 0) {
        engine::Log::Error(engine::Str("heroes: ", name, " costs ", price,
                                       " in the catalogue; a price is never below zero"));
        return false;
    }
    return true;
}

bool MayEquip(const HeroData& entry) {
    if (entry.heroData->isPurchased) return true;
    engine::Log::Warning("heroes: " + entry.heroData->heroName.value_or("") +
                         " is not owned and cannot be equipped");
    return false;
}

}  // namespace game::heroes
