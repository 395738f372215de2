/*
 * Shows an interstitial and, if the ads configuration allows it, a rectangle banner while the exit
 * panel is open.
 */
#include "game/menus/exit_panel_handler.h"

#include "engine/log.h"
#include "game/ads/ads_manager.h"
#include "game/ads/screen_ads.h"

namespace game {

void ExitPanelHandler::OnEnable() {
    engine::Log::Info("Exit opened");
    auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance();
    if (!ads) return;
    screen_ads::ShowInterstitial(adType);
    if (ads->Config().CanShowRectBannerOnExit) ads->ShowReactBanner();
}

void ExitPanelHandler::OnDisable() {
    // Asks for the banner to be hidden without checking whether OnEnable showed it.
    if (auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance()) ads->HideRectBanner();
}

}  // namespace game
