// The mediation network (AppLovin MAX) as the game sees it: SDK key, consent and age flags,
// start-up with an event, banners, interstitials and rewarded ads by ad-unit id, revenue-paid
// callbacks and the mediation debugger. Events are raised on the network's own thread.
#pragma once

#include <memory>
#include <string>

#include "engine/event.h"

namespace sdk::max {

enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;
};

// What the network says about one ad (also the record a paid impression is reported with).
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;     // "BANNER", "INTER", "REWARDED", "MREC"
    std::string networkName;  // the network that served it
    double revenue = 0;       // US dollars
};

struct ErrorInfo {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string label;
    int amount = 0;
};

// Every event of one ad format, each with the ad-unit id first.
struct AdEvents {
    engine::Event<const std::string&, const AdInfo&> onAdLoaded;
    engine::Event<const std::string&, const ErrorInfo&> onAdLoadFailed;
    engine::Event<const std::string&, const AdInfo&> onAdDisplayed;
    engine::Event<const std::string&, const AdInfo&> onAdHidden;
    engine::Event<const std::string&, const AdInfo&> onAdRevenuePaid;
};

class MaxService {
  public:
    virtual ~MaxService() = default;

    // --- start-up ------------------------------------------------------------------------
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool ageRestricted) = 0;
    // Answers with onSdkInitialized.
    virtual void InitializeSdk() = 0;
    virtual void ShowMediationDebugger() = 0;
    engine::Event<const SdkConfiguration&> onSdkInitialized;

    // --- banner --------------------------------------------------------------------------
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void StartBannerAutoRefresh(const std::string& adUnitId) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerWidth(const std::string& adUnitId, float width) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    // --- interstitial and rewarded (placement and custom data may be empty) ---------------
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;

    // --- events --------------------------------------------------------------------------
    AdEvents bannerEvents;
    AdEvents mrecEvents;
    AdEvents interstitialEvents;
    AdEvents rewardedEvents;
    engine::Event<const std::string&, const Reward&, const AdInfo&> onRewardedAdReceivedReward;
};

// The installed network, or one that never fills when none was installed. Main thread.
MaxService& Max();
void InstallMax(std::unique_ptr<MaxService> backend);

}  // namespace sdk::max
