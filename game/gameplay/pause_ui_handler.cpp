/*
 * Runs the base screen's enable step, then sends an analytics event carrying the level,
 * "pressed:7" on level 7; without an ads manager it sends nothing.
 */
#include "game/gameplay/pause_ui_handler.h"

#include <string>

#include "game/ads/ads_manager.h"
#include "game/progress/constants.h"

namespace game {

void PauseUiHandler::OnEnable() {
    BaseUI::OnEnable();
    if (auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance())
        ads->UpdateAnalytics("pause_in_level", "pause_in_level",
                             "pressed:" + std::to_string(Constants::currentLevel));
}

}  // namespace game
