/*
 * Runs a single medium rectangle view on one ad unit, with no ladder. A request replaces the view
 * and loads it hidden; RectLoaded marks it ready, and only ShowReactBanner puts it on screen.
 * isReactBannerLoaded decides whether a show call can use the view or must request another, while
 * isReactBannerShowing follows what is visible and is what the facade reads.
 */
#include "game/ads/admob_m_rect_banner_handler.h"

#include "engine/log.h"
#include "engine/strings.h"
#include "game/ads/ad_network_admob.h"
#include "game/ads/admob_banner_handler.h"
#include "game/ads/ads_manager.h"
#include "game/dispatch/thread_dispatcher.h"

namespace MaxAndAdmob::Mediation {

// Without a manager the answer is no, so ShowReactBanner then neither shows nor requests.
// RequestAdmobRectBannerAd itself does not ask this; its callers do where it matters.
bool AdmobMRectBannerHandler::MayShow() const {
    const AdsManager* ads = admob ? admob->Manager() : AdsManager::Instance();
    return ads && ads->CanShowAds() && ads->Config().ShowReactBanner;
}

void AdmobMRectBannerHandler::RequestAdmobRectBannerAd() {
    // Both flags drop before the old view is destroyed, so an early return below leaves a state in
    // which ShowReactBanner will not use the dead view.
    isReactBannerLoaded = false;
    isReactBannerShowing = false;
    if (rectBannerView) rectBannerView->Destroy();
    const AdsManager* ads = admob ? admob->Manager() : AdsManager::Instance();
    // The sample banner unit, asked for at rectangle size.
    mrecBannerID = engine::Trim(ads && ads->testAds ? std::string(kSampleBannerUnit)
                                : admob             ? admob->admobRectBannerID
                                                    : std::string());
    if (!admob) {
        engine::Log::Warning("ads: the AdMob rectangle has no adapter to request with");
        return;
    }
    rectBannerView = sdk::admob::Admob().CreateBannerView(
        mrecBannerID, sdk::admob::AdSize::MediumRectangle(), admob->admobRectBannerPosition);
    // Listening before the load: an answer cannot come before anyone hears it. Hidden before
    // it loads, so the rectangle is never drawn until a screen shows it.
    ListenToReactBannerAdEvents(rectBannerView);
    rectBannerView->Hide();
    rectBannerView->LoadAd(admob->CreateAdRequest());
}

void AdmobMRectBannerHandler::ListenToReactBannerAdEvents(
    const std::shared_ptr<sdk::admob::BannerView>& view) {
    view->onAdLoaded.Add(OnMainThread(this, view, &AdmobMRectBannerHandler::RectLoaded));
    view->onAdLoadFailed.Add(OnMainThread(this, view, &AdmobMRectBannerHandler::RectFailed));
    view->onAdFullScreenContentClosed.Add(
        OnMainThread(this, view, &AdmobMRectBannerHandler::RectClosed));
}

void AdmobMRectBannerHandler::RectLoaded(const std::shared_ptr<sdk::admob::BannerView>& view) {
    // Without this test, a late answer from a replaced view would mark the new one as loaded while
    // it is still loading.
    if (view != rectBannerView) return;
    AdsManager::DebugLog("Tavrin Banner view loaded an ad with response : " +
                         view->GetResponseInfo().ToString());
    isReactBannerLoaded = true;
    // The SDK shows what has loaded; the rectangle waits for ShowReactBanner.
    view->Hide();
    isReactBannerShowing = false;
    AdsManager::DebugLog("Tavrin react banner ad loaded and ready to show");
}

void AdmobMRectBannerHandler::RectFailed(const std::shared_ptr<sdk::admob::BannerView>& view) {
    // The loaded flag is already false from the request, so there is no state to undo. No retry
    // follows; the next permitted ShowReactBanner requests again.
    if (view != rectBannerView) return;
    AdsManager::DebugLog("Tavrin Banner view failed to load an ad with error : ");
    AdsManager::DebugLog("Tavrin react banner ad failed to load:" + mrecBannerID);
}

void AdmobMRectBannerHandler::RectClosed(const std::shared_ptr<sdk::admob::BannerView>& view) {
    if (view != rectBannerView) return;
    AdsManager::DebugLog("Tavrin Banner view full screen content closed.");
    AdsManager::DebugLog("Tavrin react banner ad closed");
    RequestAdmobRectBannerAd();
}

void AdmobMRectBannerHandler::ShowReactBanner() {
    if (!MayShow()) return;
    // The first call after a failure or a destroy only starts a load, and another call is needed
    // to show the result.
    if (isReactBannerLoaded && rectBannerView) {
        rectBannerView->Show();
        isReactBannerShowing = true;
    } else
        RequestAdmobRectBannerAd();
}

void AdmobMRectBannerHandler::HideReactBanner() {
    if (isReactBannerLoaded && rectBannerView) rectBannerView->Hide();
    // Cleared even when there is no loaded view to hide, so the flag cannot stay true after a
    // hide.
    isReactBannerShowing = false;
}

void AdmobMRectBannerHandler::DestroyRectBannerAd() {
    if (!rectBannerView) return;
    rectBannerView->Destroy();
    isReactBannerShowing = false;
    // A destroyed view holds no ad: the next ShowReactBanner asks for a new rectangle
    // instead of showing one that is gone.
    isReactBannerLoaded = false;
}

void AdmobMRectBannerHandler::DestroyRectNativeBannerAndRequestNewOne() {
    DestroyRectBannerAd();
    // The old view is gone either way; the gate decides only about its replacement.
    if (MayShow()) RequestAdmobRectBannerAd();
}

}  // namespace MaxAndAdmob::Mediation
