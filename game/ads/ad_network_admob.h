// The AdMob side of the ads: starts the AdMob SDK and holds the format handlers the facade
// calls (banner, interstitial, medium rectangle, app-open).
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace MaxAndAdmob::Mediation {

class AdsManager;
class AdmobAppOpenHandler;
class AdmobBannerHandler;
class AdmobInterstitialHandler;
class AdmobMRectBannerHandler;

class AdNetworkAdmob : public engine::Component {
  public:
    engine::Ref<AdsManager> adsManager;  // setting; the singleton when unset
    bool isPluginInitialized = false;    // the SDK reported that it finished starting
    engine::Ref<AdmobAppOpenHandler> admobAppOpenHandler;            // setting
    engine::Ref<AdmobBannerHandler> admobBannerHandler;              // setting
    engine::Ref<AdmobInterstitialHandler> admobInterstitialHandler;  // setting
    engine::Ref<AdmobMRectBannerHandler> admobMRectBannerHandler;    // setting

    // Starts the AdMob SDK.
    void Initialize();
};

}  // namespace MaxAndAdmob::Mediation
