/*
 * Shows the coin and gold balances by two routes into UpdateText: a direct read when the bar is
 * enabled, and the economy listener afterwards. The listener lasts from enable to disable, so
 * registration and removal must stay paired.
 */
#include "game/menus/top_bar_ui_handler.h"

#include <string>

#include "engine/ui/text.h"
#include "game/menus/ui_screens_handler.h"
#include "game/progress/xml_data.h"

namespace game {

void TopBarUiHandler::BackPress() {
    if (UIScreensHandler* screens = UIScreensHandler::instance.Get()) screens->BackPress();
}

void TopBarUiHandler::UpdateText(int32_t coinsAmount, int32_t goldAmount) {
    if (engine::ui::Text* text = coinsText.Get()) text->text = std::to_string(coinsAmount);
    if (engine::ui::Text* text = goldText.Get()) text->text = std::to_string(goldAmount);
}

void TopBarUiHandler::OnEnable() {
    // Capturing a reference lets the callback check that the bar still exists before touching its
    // texts.
    const engine::Ref<TopBarUiHandler> self = this;
    economyListener_ = XMLData::AddEconomyListener([self](int32_t coins, int32_t gold) {
        if (TopBarUiHandler* bar = self.Get()) bar->UpdateText(coins, gold);
    });
    // Fills in the current balances at once, without waiting for the next change.
    if (const XMLData* data = XMLData::instance.Get()) UpdateText(data->coins, data->goldAmount);
}

void TopBarUiHandler::OnDisable() {
    XMLData::RemoveEconomyListener(economyListener_);
    economyListener_ = 0;
}

}  // namespace game
