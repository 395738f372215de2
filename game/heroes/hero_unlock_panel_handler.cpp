/*
 * Shows one hero's prices and picture and sells the hero for coins or gold. UpdateStats has to run
 * first: it sets heroData, and both buy buttons do nothing while that is null. Each button hands
 * its balance, price and spending method to Buy, which tests them, pays, and then has the hero
 * marked as purchased and the hero screen refilled.
 */
#include "game/heroes/hero_unlock_panel_handler.h"

#include <memory>

#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/heroes/hero_entries.h"
#include "game/heroes/hero_selection_ui_handler.h"
#include "game/heroes/shown_for_a_while.h"
#include "game/progress/xml_data.h"

namespace game {

void HeroUnlockPanelHandler::UpdateStats(HeroType heroType) {
    heroData = heroes::EntryOf(heroHandler, heroType);
    // With no entry the earlier prices and picture stay on the panel, but heroData is null, so
    // nothing can be bought.
    if (heroData) {
        if (engine::ui::Text* coins = buyCoinsText.Get())
            coins->text = std::to_string(heroData->coinBuyPrice);
        if (engine::ui::Text* gold = buyGoldText.Get())
            gold->text = std::to_string(heroData->goldBuyPrice);
        if (engine::ui::Image* picture = playerImage.Get()) {
            // A new sprite each time: renaming the current one would change it for every other
            // holder of the shared pointer.
            auto sprite = std::make_shared<engine::ui::Sprite>();
            sprite->name = heroData->heroSprite.file;
            picture->sprite = std::move(sprite);
        }
    }
    const XMLData* store = XMLData::instance.Get();
    if (engine::ui::Text* name = playerNameText.Get(); name && store)
        name->text = store->nameOfPlayer.value_or("");
}

void HeroUnlockPanelHandler::OnDisable() {
    PutAway(noCurrencyRoutine, noCurrencyObject);
}

void HeroUnlockPanelHandler::BuyFromCoins() {
    if (const XMLData* store = XMLData::instance.Get(); store && heroData)
        Buy(store->coins, heroData->coinBuyPrice, &XMLData::AddCoins);
}

void HeroUnlockPanelHandler::BuyFromGold() {
    if (const XMLData* store = XMLData::instance.Get(); store && heroData)
        Buy(store->goldAmount, heroData->goldBuyPrice, &XMLData::AddGold);
}

// The balance and the method must belong to the same currency, coins with AddCoins or gold with
// AddGold; nothing here checks that they match.
void HeroUnlockPanelHandler::Buy(int32_t balance, int32_t price, void (XMLData::*spend)(int32_t)) {
    if (!heroes::MayBuy(*heroData, price)) return;
    // An equal balance is enough: 100 buys a hero priced at 100 and leaves 0.
    if (balance < price) {
        ShowGhareebPanel(kNotEnoughCurrency);
        return;
    }
    (XMLData::instance.Get()->*spend)(-price);
    PurchaseSucceeded();
}

void HeroUnlockPanelHandler::PurchaseSucceeded() {
    // Comes before the screen is refilled, because HandleWholeData picks its buttons from the
    // ownership flag.
    heroHandler->HeroPurchased(heroData->heroData->heroType);
    if (HeroSelectionUiHandler* screen = heroUIHandler.Get()) screen->HandleWholeData(*heroData);
    if (engine::Object* panel = congratulationPanel.Get()) panel->SetActive(true);
}

void HeroUnlockPanelHandler::ShowGhareebPanel(const std::string& text) {
    if (engine::ui::Text* message = noCurrencyText.Get()) message->text = text;
    ShowForAWhile(*this, noCurrencyRoutine, noCurrencyObject);
}

}  // namespace game
