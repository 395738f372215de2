// The mediation side of the ads (AppLovin MAX): starts the MAX SDK with the facade's consent
// and age flags, creates and shows the MAX banner, keeps one interstitial and one rewarded
// video loaded (failed loads retry after 2, 4, 8, 16, 32 and then 64 s), and reports earned
// rewards to the facade.
#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "sdk/max/max.h"

namespace MaxAndAdmob::Mediation {

class AdsManager;

class AdNetworkApplovin : public engine::Component {
  public:
    // --- settings and state, in the scene's order ----------------------------------------
    engine::Ref<AdsManager> adsManager;  // setting; the singleton when unset
    std::string maxAppId;                // setting: the SDK key
    std::string maxBannerAdId = "YOUR_BANNER_AD_UNIT_ID";
    sdk::max::Color bannerColor{0, 0, 0, 1};  // setting: the banner's background
    std::string maxInterstitialId = "YOUR_Interstitial_AD_UNIT_ID";
    std::string maxRewardedId = "YOUR_Rewarded_AD_UNIT_ID";
    bool isPluginInitialized = false;  // the SDK reported that it finished starting
    bool isBannerCreated = false;
    bool isBannerLoaded = false;
    int32_t interAttempt = 0;   // interstitial load failures in this run (never reset)
    int32_t rewardAttempt = 0;  // rewarded load failures in this run (never reset)

    // Seconds before the next load after `failures` failed ones: 2^min(6, failures).
    static float RetryDelay(int32_t failures);

    // Starts the MAX SDK with the facade's consent and age flags.
    void Initialize();
    // Whether the banner is loaded; creates it first when the SDK is ready and none exists.
    bool HasBanner();
    void ShowMaxBanner();
    // ShowMaxBanner once the SDK has started (nothing calls it).
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    // The SDK's readiness answer, asked whether or not the SDK has started.
    bool IsMaxInterstitialAdReady();
    void ShowInterstitial();
    bool IsRewardedVideoReady();
    // Shows the rewarded video when one is loaded, else asks for one.
    void ShowRewardedVideo();
    // Listens for the rewarded events and loads the first rewarded video.
    void InitializeRewardedAds();
    void RequestRewardBasedVideo();

  protected:
    void OnStart() override;
    void OnDisable() override;

  private:
    AdsManager* Manager() const;
    void RequestMaxBanner();
    void InitializeMaxInterstitialAds();
    void ResuestMaxInterstitial();
    void RequestMaxRewardedVideoAd();

    // The SDK's events, on the main thread.
    void OnSdkInitialized();
    void OnBannerAdLoadedEvent();
    void OnBannerAdLoadFailedEvent();
    void OnInterstitialLoadFailedEvent();
    void OnInterstitialHiddenEvent();
    void OnRewardedAdHiddenEvent();
    void OnRewardedAdFailedEvent();
    void OnRewardedAdReceivedRewardEvent();

    // Listener ids on the SDK's events, 0 while not listening.
    struct Listeners {
        engine::ListenerId sdkInitialized = 0;
        engine::ListenerId bannerLoaded = 0, bannerFailed = 0;
        engine::ListenerId interstitialFailed = 0, interstitialHidden = 0;
        engine::ListenerId rewardedHidden = 0, rewardedFailed = 0, rewardedReward = 0;
    } listeners_;
};

}  // namespace MaxAndAdmob::Mediation
