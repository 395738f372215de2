// The mediation side of the ads (AppLovin MAX): starts the MAX SDK and serves the banner,
// interstitials and rewarded videos the facade asks for.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace MaxAndAdmob::Mediation {

class AdsManager;

class AdNetworkApplovin : public engine::Component {
  public:
    engine::Ref<AdsManager> adsManager;  // setting; the singleton when unset
    std::string maxAppId;                // setting: the SDK key
    std::string maxBannerAdId = "YOUR_BANNER_AD_UNIT_ID";
    std::string maxInterstitialId = "YOUR_Interstitial_AD_UNIT_ID";
    std::string maxRewardedId = "YOUR_Rewarded_AD_UNIT_ID";
    bool isPluginInitialized = false;  // the SDK reported that it finished starting
    bool isBannerCreated = false;
    bool isBannerLoaded = false;

    // Starts the MAX SDK with the facade's consent and age flags.
    void Initialize();
    // Whether the banner is loaded.
    bool HasBanner();
    void ShowMaxBanner();
    void HideBanner();
    void DestroyBanner();
    // The SDK's readiness answer, asked whether or not the SDK has started.
    bool IsMaxInterstitialAdReady();
    void ShowInterstitial();
    // Shows the rewarded video when one is loaded, else asks for one.
    void ShowRewardedVideo();

  private:
    AdsManager* Manager() const;
};

}  // namespace MaxAndAdmob::Mediation
