/*
 * Brings up AdMob for the ads facade and starts the first ad loads. Initialize stops early without
 * a facade or a connection; otherwise the SDK calls back PluginInitialized, which marks the facade
 * and this component as started and then asks the handlers for ads. CreateAdRequest reads the
 * consent flag from the facade each time, so a changed choice counts from the next request on.
 */
#include "game/ads/ad_network_admob.h"

#include "engine/log.h"
#include "game/ads/admob_app_open_handler.h"
#include "game/ads/admob_banner_handler.h"
#include "game/ads/admob_interstitial_handler.h"
#include "game/ads/admob_m_rect_banner_handler.h"
#include "game/ads/ads_manager.h"
#include "game/dispatch/thread_dispatcher.h"

namespace MaxAndAdmob::Mediation {

void AdNetworkAdmob::OnStart() {
    if (!adsManager) adsManager = AdsManager::Instance();
}

AdsManager* AdNetworkAdmob::Manager() const {
    // The fallback also serves calls made before OnStart has filled the reference.
    return adsManager ? adsManager.Get() : AdsManager::Instance();
}

void AdNetworkAdmob::Initialize() {
    AdsManager* ads = Manager();
    if (!ads) {
        engine::Log::Warning("ads: AdMob has no ad facade to start for; it stays off");
        return;
    }
    // Offline at start-up: the SDK stays off for this run.
    if (!ads->IsConnectedWithInternet()) return;
    sdk::admob::AdmobService& network = sdk::admob::Admob();
    network.SetiOSAppPauseOnBackground(true);
    // Ad events then arrive off the main thread, so handlers must go through OnMainThread or
    // ThreadDispatcher before touching game state.
    network.SetRaiseAdEventsOnMainThread(false);
    network.Initialize(OnMainThread(this, &AdNetworkAdmob::PluginInitialized));
    // The facade hears Foreground and Background. The notifier speaks on the SDK's thread;
    // the facade is looked up on the main thread. Once is enough however often ads load.
    if (appStateListener_ == 0)
        appStateListener_ = network.appStateChanged.Add([](sdk::admob::AppState state) {
            // The state is captured by value because this inner function runs later, when the
            // outer call has ended.
            ThreadDispatcher::Enqueue([state] {
                if (AdsManager* facade = AdsManager::Instance()) facade->OnAppStateChanged(state);
            });
        });
}

void AdNetworkAdmob::PluginInitialized() {
    AdsManager* ads = Manager();
    if (ads) ads->isAdsInitialized = true;
    // Set before the requests, since AdmobAppOpenHandler::ShowAppOpen shows nothing while it is
    // false.
    isPluginInitialized = true;
    if (admobInterstitialHandler) admobInterstitialHandler->RequestAdmobInterstitial();
    if (!ads) return;
    const game::AdsMetaData& config = ads->Config();
    // BannerAd 0 selects AdMob's banner; AdNetworkApplovin creates its own for 1, so one setting
    // does not start both.
    if (config.BannerAd == 0 && admobBannerHandler) admobBannerHandler->RequestAdmobBanner();
    if (config.ShowReactBanner && admobMRectBannerHandler)
        admobMRectBannerHandler->RequestAdmobRectBannerAd();
    if (!ads->isForFamily && admobAppOpenHandler) admobAppOpenHandler->RequestAppOpenAd();
}

sdk::admob::AdRequest AdNetworkAdmob::CreateAdRequest() const {
    const AdsManager* ads = Manager();
    const bool personalized = ads && ads->personalizedAds;
    sdk::admob::AdRequest request;
    // Without a facade the request counts as not personalised: "npa" is "1" and no device id is
    // sent.
    request.AddExtra("npa", personalized ? "0" : "1");
    if (personalized) request.AddExtra("TestDeviceSimulator", testDeviceId);
    return request;
}

}  // namespace MaxAndAdmob::Mediation
