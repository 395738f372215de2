// The hero unlock panel: one hero's picture, the player's name and the hero's coin and gold
// prices, with a button for each currency; a purchase refreshes the hero screen below.
#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/sequence.h"
#include "game/heroes/heros_handler.h"

namespace engine {
class Object;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class HeroSelectionUiHandler;
class XMLData;

class HeroUnlockPanelHandler : public engine::Component {
  public:
    static constexpr const char* kNotEnoughCurrency = "Ghareeb LOG :P ";

    HerosHandler* heroHandler = nullptr;  // the catalogue lives for the whole run
    engine::Ref<HeroSelectionUiHandler> heroUIHandler;
    engine::Ref<engine::ui::Text> buyCoinsText;
    engine::Ref<engine::ui::Text> buyGoldText;
    // The entry shown, kept until UpdateStats is called again; entries keep their place.
    HeroData* heroData = nullptr;
    engine::Ref<engine::Object> noCurrencyObject;
    engine::Ref<engine::ui::Text> noCurrencyText;
    engine::Ref<engine::ui::Text> playerNameText;
    engine::Ref<engine::ui::Image> playerImage;
    engine::Ref<engine::Object> congratulationPanel;
    engine::SequenceHandle noCurrencyRoutine;

    // Fills the panel for one hero.
    void UpdateStats(HeroType heroType);
    // Buttons.
    void BuyFromCoins();
    void BuyFromGold();

  protected:
    void OnDisable() override;

  private:
    // Pays `price` out of `balance` through `spend`, or shows the no-currency panel.
    void Buy(int32_t balance, int32_t price, void (XMLData::*spend)(int32_t));
    void PurchaseSucceeded();
    void ShowGhareebPanel(const std::string& text);
};

}  // namespace game
