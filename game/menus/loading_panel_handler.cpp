/*
 * Asks for the medium rectangle on enable, moves the bar while shown, and hides the rectangle on
 * disable. The bar follows time alone and says nothing about real loading progress.
 */
#include "game/menus/loading_panel_handler.h"

#include "engine/math.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"

namespace game {

void LoadingPanelHandler::OnEnable() {
    auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance();
    if (!showRectAd || !ads) return;
    const AdsMetaData& config = ads->Config();
    // A place counts when both its panel flag and its setting in the ads configuration are on; one
    // such pair is enough.
    if ((isLevelCompleteLoading && config.CanShowRectBanenrOnLevelComplete) ||
        (isPauseLoading && config.CanShowRectBannerOnPause) ||
        (isLevelFailLoading && config.CanShowRectBannerOnLevelFail) ||
        (isLoadingScreen && config.CanShowRectBannerOnLoading))
        ads->ShowReactBanner();
}

// At the default fillSpeed of 0.01, an empty bar takes 100 seconds of scaled time to fill.
void LoadingPanelHandler::OnUpdate() {
    engine::ui::Image* bar = loadingBarImage.Get();
    if (!bar) return;
    // Lands on exactly 1 rather than creeping toward it.
    bar->SetFillAmount(
        engine::mathf::MoveTowards(bar->FillAmount(), 1.0f, fillSpeed * engine::Time::deltaTime()));
}

void LoadingPanelHandler::OnDisable() {
    auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance();
    if (showRectAd && ads) ads->HideRectBanner();
}

}  // namespace game
