/*
 * Draws the hero records onto the store's buttons and in-use marks, and equips a hero when its
 * button is pressed. Refresh reads the catalogue by position, while SelectSelected works by the
 * hero type the button carries. A press changes the records through HerosHandler first and then
 * calls Refresh, so the screen follows the catalogue and keeps no selection of its own.
 */
#include "game/heroes/store_hero_panel_handler.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "game/heroes/hero_entries.h"
#include "game/heroes/heros_buy_buttons_type.h"
#include "game/heroes/heros_handler.h"

namespace game {

void StoreHeroPanelHandler::OnEnable() {
    Refresh();
}

void StoreHeroPanelHandler::Refresh() {
    if (!herosHandler) return;
    const auto& heroes = herosHandler->herosData;
    if (playerButtons.size() > heroes.size() || usingObjects.size() < playerButtons.size())
        engine::Log::Error(engine::Str("heroes: the store shows ", playerButtons.size(),
                                       " hero buttons and ", usingObjects.size(),
                                       " in-use marks for ", heroes.size(),
                                       " heroes; the extra ones are left as they are"));
    // Stops at the shorter of buttons and heroes, with marks checked apart: 10 buttons, 8 heroes
    // and 6 marks update buttons 0 to 7 and marks 0 to 5.
    for (size_t i = 0; i < playerButtons.size() && i < heroes.size(); ++i) {
        const HerosBasicData& record = *heroes[i].heroData;
        if (engine::ui::Button* button = playerButtons[i].Get())
            button->interactable = record.isPurchased;
        if (i < usingObjects.size())
            if (engine::Object* mark = usingObjects[i].Get())
                mark->SetActive(record.isHeroEquipped);
    }
}

void StoreHeroPanelHandler::SelectSelected(const HerosBuyButtonsType& heroButton) {
    const HeroData* entry = heroes::EntryOf(herosHandler, heroButton.heroType);
    // A button for a hero the catalogue does not hold would take the mark off every hero.
    if (!entry || entry->heroData->heroType != heroButton.heroType) {
        engine::Log::Warning(engine::Str("heroes: the store has no hero of type ",
                                         static_cast<int>(heroButton.heroType), " to equip"));
        return;
    }
    if (!heroes::MayEquip(*entry)) return;
    // Clears marks beyond the catalogue's size too, which Refresh does not reach.
    for (const auto& mark : usingObjects)
        if (engine::Object* o = mark.Get()) o->SetActive(false);
    herosHandler->UpdateSelectedHero(heroButton.heroType);
    Refresh();
}

}  // namespace game
