/*
 * Copies hero and gun records into the screens' texts. The hero card is polled each late update
 * and rewritten when its entry or ownership state differs from what was last written, while the
 * gun rows are filled once per enable.
 */
#include "look/hero_card_caption.h"

#include <string>

#include "engine/object.h"
#include "engine/ui/text.h"
#include "game/heroes/hero_selection_ui_handler.h"
#include "game/heroes/player_guns_handler.h"
#include "game/progress/constants.h"

namespace look {

void HeroCardCaption::OnEnable() {
    if (engine::ui::Text* level = levelText.Get())
        level->text = "LEVEL " + std::to_string(game::Constants::currentLevel);
    // Forgets the last hero, so the next late update with an entry rewrites the texts even if it
    // is the same one.
    shown_ = nullptr;
}

void HeroCardCaption::OnLateUpdate() {
    const game::HeroSelectionUiHandler* card = screen.Get();
    const game::HeroData* hero = card ? card->foundData : nullptr;
    if (!hero) return;
    const auto& record = *hero->heroData;
    // The flags are compared as well as the pointer, since a purchase or an equip changes the
    // record behind the same hero.
    if (hero == shown_ && record.isPurchased == owned_ && record.isHeroEquipped == equipped_)
        return;
    shown_ = hero;
    owned_ = record.isPurchased;
    equipped_ = record.isHeroEquipped;
    if (engine::ui::Text* name = nameText.Get()) name->text = record.heroName.value_or("");
    // Both flags are needed for the first wording: a record that is equipped but not purchased
    // reads LOCKED.
    if (engine::ui::Text* state = stateText.Get())
        state->text = equipped_ && owned_ ? "IN YOUR HANDS" : owned_ ? "IN YOUR CREW" : "LOCKED";
    // Must match statTexts in order and length, as the loop indexes both with i.
    const int32_t stats[] = {hero->strengthValue, hero->staminaValue, hero->healthValue,
                             hero->potentialValue};
    for (size_t i = 0; i < statTexts.size(); ++i)
        if (engine::ui::Text* value = statTexts[i].Get()) value->text = std::to_string(stats[i]);
}

void GunCatalogueList::OnEnable() {
    if (!guns) return;
    // Stops at the shorter list, so a surplus row is left as it was.
    for (size_t i = 0; i < rows.size() && i < guns->allGunsData.size(); ++i) {
        const game::AllGunsData& gun = guns->allGunsData[i];
        const GunRow& row = rows[i];
        const bool owned = gun.gunData->isGunPurchased;
        if (engine::Object* mark = row.ownedMark.Get()) mark->SetActive(owned);
        if (engine::Object* prices = row.prices.Get()) prices->SetActive(!owned);
        if (engine::ui::Text* coins = row.coinsText.Get())
            coins->text = std::to_string(gun.coinBuyPrice);
        if (engine::ui::Text* gold = row.goldText.Get())
            gold->text = std::to_string(gun.goldBuyPrice);
    }
}

}  // namespace look
