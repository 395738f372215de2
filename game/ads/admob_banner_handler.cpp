/*
 * Drives one AdMob banner view through a ladder of ad units. RequestAdmobBanner takes the next
 * unit, destroys the old view, and creates and loads a new one; the SDK's answer comes back to
 * BannerLoaded or BannerFailed. The two called flags carry the position on the ladder from one
 * request to the next, so a failure can step down and a load can start over. AdmobBannerIsLoaded
 * opens the way for showing and hiding, and is true only between a successful load and the next
 * request or failure.
 */
#include "game/ads/admob_banner_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/strings.h"
#include "engine/world.h"
#include "game/ads/ad_network_admob.h"
#include "game/ads/ads_manager.h"
#include "game/dispatch/thread_dispatcher.h"

namespace MaxAndAdmob::Mediation {

// Hands out a unit and moves the ladder on in the same step, so calling this twice skips a rung.
// With both flags set it keeps returning the all-prices unit until they are cleared. Without an
// adapter the flags stay untouched.
std::string AdmobBannerHandler::GetSetAdmobBannerIDByPriority() {
    if (!admob) return {};
    if (!highBannerCalled) {
        highBannerCalled = true;
        AdsManager::DebugLog("Tavrin calling Banner for high");
        return admob->admobHighBannerID;
    }
    if (!mediumBannerCalled) {
        mediumBannerCalled = true;
        AdsManager::DebugLog("Tavrin calling Banner for medium");
        return admob->admobMediumBannerID;
    }
    AdsManager::DebugLog("Tavrin calling Banner for all prices");
    return admob->admobAllPricesBannerID;
}

int AdmobBannerHandler::BannerWidth() const {
    if (admobBannerType == 0) return sdk::admob::AdSize::kFullWidth;
    if (admobBannerType == 2) return 320;
    // The screen in density-independent pixels, truncated.
    float scale = sdk::admob::Admob().DeviceScale();
    // The finite test is needed as well as the sign test, because a NaN is not <= 0 and would slip
    // through to the division.
    if (!std::isfinite(scale) || scale <= 0) {
        engine::Log::Warning(
            engine::Str("ads: AdMob reports a device scale of ", scale, "; banners take it as 1"));
        scale = 1;
    }
    const float width =
        static_cast<float>(GetObject().GetWorld().GetPlatform().ScreenWidth()) / scale;
    // Clamped while still a float, since converting a float that int cannot hold is undefined. A
    // 1080 pixel screen at scale 2.75 gives 392.7, returned as 392.
    return static_cast<int>(std::clamp(width, 0.0f, 100000.0f));
}

void AdmobBannerHandler::RequestAdmobBanner() {
    AdmobBannerIsLoaded = false;
    AdsManager* ads = admob ? admob->Manager() : AdsManager::Instance();
    admobBannerType = ads ? ads->Config().BannerType : game::AdsMetaData{}.BannerType;
    admobBannerID = GetSetAdmobBannerIDByPriority();
    // Replaces the unit only after the ladder has moved, so test mode steps through the same rungs
    // as live requests.
    if (ads && ads->testAds) admobBannerID = kSampleBannerUnit;
    admobBannerID = engine::Trim(admobBannerID);
    // Must come before the reference is cleared, or DestroyBanner would find no view to destroy.
    DestroyBanner();
    bannerView = nullptr;
    if (!admob) {
        engine::Log::Warning("ads: the AdMob banner has no adapter to request with");
        return;
    }
    sdk::admob::AdmobService& network = sdk::admob::Admob();
    adSize = network.AnchoredAdaptiveBannerSize(BannerWidth());
    const auto position = ads ? ads->admobBannerPosition : sdk::admob::AdPosition::Bottom;
    bannerView = network.CreateBannerView(admobBannerID, adSize, position);
    ListenToBannerAdEvents(bannerView);
    // The SDK shows the view as soon as it has loaded.
    bannerView->LoadAd(admob->CreateAdRequest());
}

void AdmobBannerHandler::ListenToBannerAdEvents(
    const std::shared_ptr<sdk::admob::BannerView>& view) {
    AdsManager::DebugLog("Tavrin got banner call back");
    view->onAdLoaded.Add(OnMainThread(this, view, &AdmobBannerHandler::BannerLoaded));
    view->onAdLoadFailed.Add(OnMainThread(this, view, &AdmobBannerHandler::BannerFailed));
}

void AdmobBannerHandler::BannerLoaded(const std::shared_ptr<sdk::admob::BannerView>& view) {
    if (view != bannerView) return;
    AdsManager::DebugLog("Tavrin Banner view loaded an ad with response : " +
                         view->GetResponseInfo().ToString());
    engine::Log::Info("Tavrin Tavrin HandleAdLoaded event received");
    AdmobBannerIsLoaded = true;
    highBannerCalled = mediumBannerCalled = false;
}

void AdmobBannerHandler::BannerFailed(const std::shared_ptr<sdk::admob::BannerView>& view) {
    if (view != bannerView) return;
    AdsManager::DebugLog("Tavrin Banner view failed to load an ad with error");
    engine::Log::Info("Tavrin HandleAdLoaded event received" + admobBannerID);
    AdmobBannerIsLoaded = false;
    DestroyBanner();
    // If "high" fails, the medium flag is still clear and the next request takes "medium". If that
    // fails too, both flags are set, so they are cleared and no request follows; a later one
    // starts at "high".
    if (!highBannerCalled || !mediumBannerCalled) {
        RequestAdmobBanner();
    } else {
        highBannerCalled = mediumBannerCalled = false;
    }
}

void AdmobBannerHandler::ShowAdmobBanner() {
    AdsManager::DebugLog("Tavrin got a call for show admob banner");
    if (admob && admob->isPluginInitialized && AdmobBannerIsLoaded && bannerView) {
        bannerView->Show();
        AdsManager::DebugLog("Tavrin showing admob banner");
    }
}

void AdmobBannerHandler::HideAdmobBanner() {
    AdsManager::DebugLog("Tavrin Admobe hide banner is called");
    if (AdmobBannerIsLoaded && bannerView) bannerView->Hide();
}

void AdmobBannerHandler::DestroyBanner() {
    AdsManager::DebugLog("Tavrin Admob Destroy banner is called");
    // The reference and the loaded flag stay: the next request replaces both.
    if (bannerView) bannerView->Destroy();
}

void AdmobBannerHandler::ResetBannerValues() {
    highBannerCalled = mediumBannerCalled = false;
}

}  // namespace MaxAndAdmob::Mediation
