// The ad facade every screen calls: interstitials by serving id with the show gates,
// banners and medium rectangles, rewarded videos, app-open ads on return to the foreground,
// the start-up of both ad networks, and analytics events. One instance for the whole run.
#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "engine/sequence.h"
#include "game/ads/ads_meta_remote.h"
#include "game/ads/ads_partners.h"
#include "sdk/admob/admob.h"
#include "sdk/max/max.h"

namespace MaxAndAdmob::Mediation {

class AdNetworkAdmob;
class AdNetworkApplovin;
class DebugLogger;

enum class RewardType : int32_t {
    Replay = 0,
    Gold = 1,
    Coin = 2,
    DoubleRewards = 3,
    itemUnlock = 4,
    Cash = 5,
    RevivePlayer = 6
};

enum class RewardedVideoResult : int32_t { Completed = 0, Failed = 1, Skipped = 2, Closed = 3 };

class AdsManager : public engine::Component {
  public:
    using OnRewardedVideo = engine::Event<RewardType, RewardedVideoResult, int32_t>;
    using OnAdsInitializationComplete = engine::Event<>;

    // --- settings and state, in the scene's order ----------------------------------------
    engine::Ref<game::AdsMetaRemote> adsMetaRemote;  // setting
    RewardType rewardType = RewardType::Replay;
    RewardedVideoResult rewardedVideoResult = RewardedVideoResult::Completed;
    int32_t rewardedVideoValue = 0;
    std::string npaValue;
    // Raised with (reward type, result, value) when a rewarded video pays out.
    static inline OnRewardedVideo rewardedVideoCallBack;
    // Raised when the game may leave the start-up scene (ads started or not).
    static inline OnAdsInitializationComplete onAdsInitializationComplete;
    engine::Ref<AdNetworkAdmob> admob;                                            // setting
    engine::Ref<AdNetworkApplovin> applovin;                                      // setting
    engine::Ref<DebugLogger> debugLogger;                                         // setting
    engine::Ref<ConsentStep> umpManager;                                          // setting
    static inline engine::Ref<AdsManager> _instance;                              // the singleton
    sdk::admob::AdPosition admobBannerPosition = sdk::admob::AdPosition::Bottom;  // setting
    float RamSize = -1;  // device memory in GiB, to a tenth; -1 until measured
    bool isMainMenuLoaded = false;
    bool isAdsMetaFecthed = false;  // the remote configuration has been settled
    bool isAdsInitialized = false;  // either network's SDK finished starting
    engine::Ref<AnalyticsSink> firebaseAnalyticsHandler;  // setting
    bool skipDownloading = false;                         // setting: no remote fetch, test ads
    bool testAds = false;
    bool isForFamily = false;  // setting: child-directed; no app-open ads, MAX age-restricted
    bool personalizedAds = false;
    bool ReadyForAppOpen = false;  // setting: the first resume tries an app-open ad
    float AppOpenTimer = 0;        // scaled time before which no app-open ad is shown
    int32_t NextAppOpenDelay = 5;  // seconds between app-open attempts
    bool RectBannerStatus = false;
    bool BannerWasActive = false;  // setting
    bool MrecWasActive = false;    // setting

    // The singleton; when none is stored the loaded scenes are searched, and the find
    // (possibly none) is stored. Every caller checks for null.
    static AdsManager* Instance();

    // The configuration as it stands, or the built-in defaults when no configuration
    // component is set.
    const game::AdsMetaData& Config() const;

    // --- interstitials, banners, rectangles ----------------------------------------------
    // 0: AdMob first, 1: MAX first (fail-over when the configuration allows), else nothing.
    void ShowInterstitial(int32_t adServingID);
    void ShowBanner(int32_t servingID);
    void HideBanner();
    void DestroyBanner();
    void ShowReactBanner();
    void HideRectBanner();
    void DestroyMREC();
    // A screen closing with its destroy-rectangle option: the rectangle goes and, when
    // rectangles may be shown, a new one is asked for (not shown).
    void DestroyRectBannerAndRequestNewOne();
    void HideAllBanners();
    void ResumeAllBanners();

    // --- rewarded videos and app-open ads ------------------------------------------------
    void ShowRewardedVideo(RewardType rewType, int32_t value);
    void GiveRewardToTheUser();
    void ShowAppOpen();
    void ExtendAppOpenTime();
    void SetAppOpenAutoShow(bool val);
    // May be called on an SDK thread: it only queues ShowAppOpen on the dispatcher.
    void OnAppStateChanged(sdk::admob::AppState state);

    // --- full-screen ads on screen --------------------------------------------------------
    // An interstitial, rewarded video or app-open ad was sent to the screen and has not
    // closed (or failed to show) yet: what the game would open over the screen, the rate
    // prompt, waits until it has. The network adapters mark both ends.
    bool IsFullScreenAdShowing() const { return fullScreenAdShowing_; }
    // A medium rectangle is on the screen now (screens lay themselves out beside it).
    bool IsRectBannerShowing() const;
    void FullScreenAdShown() { fullScreenAdShowing_ = true; }
    static void FullScreenAdGone();

    // --- gates and device ----------------------------------------------------------------
    bool CanShowAds() const;
    bool IsConnectedWithInternet() const;
    float Ram();
    sdk::max::BannerPosition MaxBannerPos() const;

    // --- start-up and analytics ----------------------------------------------------------
    void LoadAds();
    void StartGameWithoutAds();
    void InitializePlugin();
    void UpdateAnalytics(const std::string& key, const std::string& sameKey,
                         const std::string& value);

    // Through the debug logger when one is set, else straight to the engine log.
    void Debug(const std::string& message) const;
    // The same through the singleton; nothing when there is none (the adapters' "Tavrin "
    // lines are written only while a facade exists).
    static void DebugLog(const std::string& message);

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

  private:
    void AdsMetaFetched();
    engine::Sequence Initialize_AdNetworks();
    bool IsNoAdsLevel() const;
    bool CanInitializePlugin() const;

    engine::ListenerId adsMetaListener_ = 0;
    bool fullScreenAdShowing_ = false;
};

}  // namespace MaxAndAdmob::Mediation
