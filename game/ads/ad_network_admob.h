// The AdMob side of the ads: starts the AdMob SDK, holds the ad-unit identifiers and the
// format handlers the facade calls (banner, interstitial, medium rectangle, app-open), and
// builds every ad request with the consent extras.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "sdk/admob/admob.h"

namespace MaxAndAdmob::Mediation {

class AdsManager;
class AdmobAppOpenHandler;
class AdmobBannerHandler;
class AdmobInterstitialHandler;
class AdmobMRectBannerHandler;

class AdNetworkAdmob : public engine::Component {
  public:
    // --- settings and state, in the scene's order ----------------------------------------
    engine::Ref<AdsManager> adsManager;  // setting; the singleton when unset
    bool isPluginInitialized = false;    // the SDK reported that it finished starting
    std::string AppOpenID;               // app-open unit
    engine::Ref<AdmobAppOpenHandler> admobAppOpenHandler;            // setting
    engine::Ref<AdmobBannerHandler> admobBannerHandler;              // setting
    std::string admobHighBannerID;                                   // banner ladder: "high"
    std::string admobMediumBannerID;                                 // "medium"
    std::string admobAllPricesBannerID;                              // "all prices"
    engine::Ref<AdmobInterstitialHandler> admobInterstitialHandler;  // setting
    std::string admobHighInterstitialID;
    std::string admobMediumInterstitialID;
    std::string admobAllPricesInterstitialID;
    engine::Ref<AdmobMRectBannerHandler> admobMRectBannerHandler;  // setting
    std::string admobRectBannerID;                                 // one unit, no ladder
    sdk::admob::AdPosition admobRectBannerPosition = sdk::admob::AdPosition::Center;  // setting
    // Setting: this device as the consent flow registers it (32 hexadecimal digits), sent
    // with personalised requests.
    std::string testDeviceId;

    // Starts the AdMob SDK (nothing without an internet connection).
    void Initialize();
    // A request with the consent extras: "npa" ("0" personalised, "1" not) and, for
    // personalised requests, "TestDeviceSimulator".
    sdk::admob::AdRequest CreateAdRequest() const;
    // The ad facade: `adsManager`, else the singleton; may be null.
    AdsManager* Manager() const;

  protected:
    void OnStart() override;

  private:
    // On the main thread once the SDK has started: the first requests of every format.
    void PluginInitialized();

    engine::ListenerId appStateListener_ = 0;
};

}  // namespace MaxAndAdmob::Mediation
