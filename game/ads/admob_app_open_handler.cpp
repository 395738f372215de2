#include "game/ads/admob_app_open_handler.h"

#include "game/ads/ad_network_admob.h"
#include "game/ads/ad_network_applovin.h"
#include "game/ads/ads_manager.h"
#include "game/dispatch/thread_dispatcher.h"

namespace MaxAndAdmob::Mediation {

std::string AdmobAppOpenHandler::GetAppOpenTestId() {
    return "ca-app-pub-3940256099942544/9257395921";
}

void AdmobAppOpenHandler::RequestAppOpenAd() {
    if (!admob) return;
    const AdsManager* ads = admob->Manager();
    const std::string unit = ads && ads->testAds ? GetAppOpenTestId() : admob->AppOpenID;
    if (unit.empty()) return;
    LoadingAppOpen = true;
    // The reference stays until the answer replaces it.
    if (appOpenAd) appOpenAd->Destroy();
    sdk::admob::Admob().LoadAppOpenAd(unit, admob->CreateAdRequest(),
                                      OnMainThread(this, &AdmobAppOpenHandler::AppOpenResponse));
}

void AdmobAppOpenHandler::AppOpenResponse(std::shared_ptr<sdk::admob::AppOpenAd> ad,
                                          std::optional<sdk::admob::AdError> error) {
    LoadingAppOpen = false;
    if (error || !ad) {
        DestroyAppOpen();
        // Asked again after 2, 4, ... 64 s, as MAX is: asking at once, every frame, while the
        // network has nothing (offline, no fill) filled the log by megabytes.
        ++loadFailures_;
        LoadingAppOpen = true;  // a request is on its way, after the wait
        Invoke(&AdmobAppOpenHandler::RetryAppOpen, AdNetworkApplovin::RetryDelay(loadFailures_));
        AdsManager::DebugLog("Tavrin Got App open Response Unable to get the response::::");
        return;
    }
    loadFailures_ = 0;
    AdsManager::DebugLog("Tavrin Got App open Response got the addd");
    appOpenAd = std::move(ad);
    appOpenAd->onAdFullScreenContentOpened.Add(
        OnMainThread(this, appOpenAd, &AdmobAppOpenHandler::AppOpenOpened));
    appOpenAd->onAdFullScreenContentClosed.Add(
        OnMainThread(this, appOpenAd, &AdmobAppOpenHandler::AppOpenClosed));
    appOpenAd->onAdFullScreenContentFailed.Add(
        OnMainThread(this, appOpenAd, &AdmobAppOpenHandler::AppOpenFailed));
    if (ShowAppOpenOnLoad) {
        ShowAppOpenOnLoad = false;
        ShowAppOpen();
    }
}

void AdmobAppOpenHandler::AppOpenOpened(const std::shared_ptr<sdk::admob::AppOpenAd>&) {
    m_IsShowingAppOpenAd = true;
    AdsManager::DebugLog("Tavrin AppOpen AD loaded successfully");
}

void AdmobAppOpenHandler::AppOpenClosed(const std::shared_ptr<sdk::admob::AppOpenAd>&) {
    AdsManager::FullScreenAdGone();
    DestroyAppOpen();
    RequestAppOpenAd();
    AdsManager::DebugLog("Tavrin App Open Full Screen Content Closed Called");
}

void AdmobAppOpenHandler::AppOpenFailed(const std::shared_ptr<sdk::admob::AppOpenAd>& ad) {
    AdsManager::DebugLog("Tavrin Failed to load AppOpen AD");
    AdsManager::FullScreenAdGone();
    // The held ad stays for the next attempt while it can still be shown. One that never
    // can again (it expired, or was used) would fail every attempt of the run: a new one
    // takes its place.
    if (ad == appOpenAd && !ad->CanShowAd()) {
        DestroyAppOpen();
        RequestAppOpenAd();
    }
}

void AdmobAppOpenHandler::ShowAppOpen() {
    const bool started = admob && admob->isPluginInitialized;
    AdsManager::DebugLog(std::string("Tavrin Show App open called") + (started ? "True" : "False") +
                         (m_IsShowingAppOpenAd ? "True" : "False"));
    if (!started || m_IsShowingAppOpenAd) return;
    if (appOpenAd) {
        if (AdsManager* ads = admob->Manager()) ads->FullScreenAdShown();
        appOpenAd->Show();
    } else if (!LoadingAppOpen)
        RequestAppOpenAd();
}

void AdmobAppOpenHandler::RetryAppOpen() {
    LoadingAppOpen = false;
    RequestAppOpenAd();
}

void AdmobAppOpenHandler::DestroyAppOpen() {
    m_IsShowingAppOpenAd = false;
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd = nullptr;
}

void AdmobAppOpenHandler::LoadNextAppOpen() {
    DestroyAppOpen();
    RequestAppOpenAd();
}

}  // namespace MaxAndAdmob::Mediation
