/*
 * Keeps one AdMob interstitial loaded and shows it on demand. RequestAdmobInterstitial picks a
 * unit from the ladder and starts a load, InterstitialLoaded stores the ad and attaches its
 * listeners, and closing the ad resets the ladder and requests the next. Three flags remember
 * which rungs were used; a load, good or bad, leaves them alone. Showing also raises the facade's
 * full-screen mark, which the closed and failed callbacks take down again.
 */
#include "game/ads/admob_interstitial_handler.h"

#include "engine/log.h"
#include "engine/strings.h"
#include "game/ads/ad_network_admob.h"
#include "game/ads/ads_manager.h"
#include "game/dispatch/thread_dispatcher.h"

namespace MaxAndAdmob::Mediation {

std::string AdmobInterstitialHandler::GetSetAdmobInterstitialIDByPriority() {
    if (!admob) return {};
    if (!highInterstitialCalled) {
        highInterstitialCalled = true;
        AdsManager::DebugLog("Tavrin calling interstitial for high");
        return admob->admobHighInterstitialID;
    }
    if (!mediumInterstitialCalled) {
        mediumInterstitialCalled = true;
        AdsManager::DebugLog("Tavrin calling interstitial for medium");
        return admob->admobMediumInterstitialID;
    }
    // The last rung repeats: with all three flags set, further requests come back here until
    // ResetInterstitialValues.
    allPriceInterstitialCalled = true;
    AdsManager::DebugLog("Tavrin calling interstitial for all prices");
    return admob->admobAllPricesInterstitialID;
}

bool AdmobInterstitialHandler::AllRungsTried() const {
    return highInterstitialCalled && mediumInterstitialCalled && allPriceInterstitialCalled;
}

void AdmobInterstitialHandler::ResetInterstitialValues() {
    highInterstitialCalled = mediumInterstitialCalled = allPriceInterstitialCalled = false;
}

void AdmobInterstitialHandler::RequestAdmobInterstitial() {
    AdsManager* ads = admob ? admob->Manager() : AdsManager::Instance();
    admobInterstitialID = GetSetAdmobInterstitialIDByPriority();
    if (ads && ads->testAds) admobInterstitialID = kSampleInterstitialUnit;
    admobInterstitialID = engine::Trim(admobInterstitialID);
    // Tested after the unit is chosen, since the chooser copes with a missing adapter, but before
    // the adapter is used to build the request.
    if (!admob) {
        engine::Log::Warning("ads: the AdMob interstitial has no adapter to request with");
        return;
    }
    // The reference stays until the answer replaces it.
    if (interstitial) interstitial->Destroy();
    // Answered on the SDK's thread; held and listened to on the main thread, where
    // IsAdmobInterstitialAdReady reads it.
    sdk::admob::Admob().LoadInterstitial(
        admobInterstitialID, admob->CreateAdRequest(),
        OnMainThread(this, &AdmobInterstitialHandler::InterstitialLoaded));
}

void AdmobInterstitialHandler::InterstitialLoaded(std::shared_ptr<sdk::admob::InterstitialAd> ad,
                                                  std::optional<sdk::admob::AdError> error) {
    // A failed load is not retried here. The flags stay as they are, so after a failure on "high"
    // the next request asks for "medium".
    if (error || !ad) {
        AdsManager::DebugLog("Tavrin interstitial ad failed to load an ad with error : ");
        return;
    }
    AdsManager::DebugLog("Tavrin Interstitial ad loaded with response : " +
                         ad->GetResponseInfo().ToString());
    interstitial = std::move(ad);
    // The listeners belong to this one ad object, so each newly loaded ad needs them attached
    // again.
    RegisterEventHandlers(interstitial);
}

void AdmobInterstitialHandler::RegisterEventHandlers(
    const std::shared_ptr<sdk::admob::InterstitialAd>& interstitialAd) {
    interstitialAd->onAdFullScreenContentClosed.Add(
        OnMainThread(this, &AdmobInterstitialHandler::InterstitialClosed));
    interstitialAd->onAdFullScreenContentFailed.Add(
        OnMainThread(this, &AdmobInterstitialHandler::InterstitialFailedToShow));
}

void AdmobInterstitialHandler::InterstitialClosed() {
    AdsManager::DebugLog("Tavrin Interstitial ad full screen content closed.");
    engine::Log::Info("HandleAdClosed event received");
    AdsManager::DebugLog("Tavrin admob interstitial closed");
    AdsManager::FullScreenAdGone();
    // Reset before the request; the other way round, the new load would carry on from the rung the
    // closed ad came from.
    ResetInterstitialValues();
    RequestAdmobInterstitial();
}

void AdmobInterstitialHandler::InterstitialFailedToShow(const sdk::admob::AdError& error) {
    AdsManager::DebugLog("Tavrin Interstitial ad failed to open full screen content with error : " +
                         error.ToString());
    AdsManager::DebugLog("Tavrin admob interstitial failed to Load");
    AdsManager::FullScreenAdGone();
    // An ad from "high" that cannot be shown leads to a request for "medium". One from the last
    // rung finds all three flags set, so the ladder is only reset and the next request begins at
    // "high".
    if (!AllRungsTried())
        RequestAdmobInterstitial();
    else
        ResetInterstitialValues();
}

bool AdmobInterstitialHandler::IsAdmobInterstitialAdReady() {
    if (!interstitial) {
        AdsManager::DebugLog("tavrin Admob Interstitial - interstitial is NULL");
        return false;
    }
    // Holding a reference is not enough: it is kept after Destroy and until a new load succeeds,
    // so the ad itself is asked.
    return interstitial->CanShowAd();
}

void AdmobInterstitialHandler::ShowAdmobInterstitial() {
    if (!admob || !admob->isPluginInitialized) return;
    AdsManager* ads = admob->Manager();
    if (!ads || !ads->CanShowAds()) return;
    if (interstitial && interstitial->CanShowAd()) {
        AdsManager::DebugLog("tavrin Admob Test - Interstitial Showing");
        // Marked before Show, so the closed or failed callback that clears the mark cannot come
        // ahead of it.
        ads->FullScreenAdShown();
        interstitial->Show();
        return;
    }
    // Nothing is shown by this call; the ad it asks for is held for a later one.
    RequestAdmobInterstitial();
    AdsManager::DebugLog("tavrin addmob Test - Interstitial is NULL or not loaded yet");
}

void AdmobInterstitialHandler::DestroyInterstitial() {
    if (interstitial) interstitial->Destroy();
}

}  // namespace MaxAndAdmob::Mediation
