/*
 * Drives the MAX SDK from start-up to the ads on screen. Initialize passes on the flags and the
 * key, and OnSdkInitialized then asks for the configured banner and the first interstitial and
 * rewarded video. SDK events are registered through ids in listeners_ and handled by way of
 * OnMainThread. The two full-screen formats run in a loop: when an ad is hidden the next one is
 * loaded, and a failed load is tried again after a growing delay. The banner follows its own pair
 * of flags, which DestroyBanner clears so that it can be created again.
 */
#include "game/ads/ad_network_applovin.h"

#include <algorithm>
#include <limits>

#include "engine/object.h"
#include "engine/platform.h"
#include "engine/strings.h"
#include "engine/world.h"
#include "game/ads/ads_manager.h"
#include "game/dispatch/thread_dispatcher.h"

namespace MaxAndAdmob::Mediation {
namespace {

// Adds `listener` to `event` unless `id` already names a listener there.
template <typename Event, typename Listener>
void Listen(Event& event, engine::ListenerId& id, Listener listener) {
    // InitializeRewardedAds is public and may run more than once; without this test each repeat
    // would add another handler, and one event would be handled several times.
    if (id == 0) id = event.Add(std::move(listener));
}

template <typename Event>
void StopListening(Event& event, engine::ListenerId& id) {
    event.Remove(id);
    // Zero lets Listen register again, as RequestMaxBanner needs after DestroyBanner.
    id = 0;
}

}  // namespace

float AdNetworkApplovin::RetryDelay(int32_t failures) {
    // The clamp bounds the shift: 3 failures give 1 << 3 = 8 s, and 40 failures count as 6 and
    // give 64 s. Shifting a 32-bit int by 40 would be undefined.
    return static_cast<float>(1 << std::clamp(failures, 0, 6));
}

void AdNetworkApplovin::OnStart() {
    if (!adsManager) adsManager = AdsManager::Instance();
}

AdsManager* AdNetworkApplovin::Manager() const {
    // Looked up at each call, so it also works before OnStart or when the singleton appeared only
    // afterwards.
    return adsManager ? adsManager.Get() : AdsManager::Instance();
}

// --- start-up --------------------------------------------------------------------------------

void AdNetworkApplovin::Initialize() {
    AdsManager* ads = Manager();
    sdk::max::MaxService& max = sdk::max::Max();
    // Offline, the SDK still starts, but nobody hears it finish: the adapter stays off.
    if (ads && ads->IsConnectedWithInternet()) {
        // Registered before InitializeSdk, so that a quick answer from the SDK is not missed.
        Listen(max.onSdkInitialized, listeners_.sdkInitialized,
               OnMainThread(this, &AdNetworkApplovin::OnSdkInitialized));
        if (ads->testAds) max.ShowMediationDebugger();
    }
    // The flags and the key are set before InitializeSdk so that the SDK starts with them. Without
    // a facade both flags are false.
    max.SetIsAgeRestrictedUser(ads && ads->isForFamily);
    max.SetHasUserConsent(ads && ads->personalizedAds);
    // Settings are stored as given and trimmed at each use, so whitespace around a key or unit id
    // does not reach the SDK. Calls for one unit must all trim alike to name the same ad.
    max.SetSdkKey(engine::Trim(maxAppId));
    max.InitializeSdk();
}

void AdNetworkApplovin::OnDisable() {
    if (isPluginInitialized)
        StopListening(sdk::max::Max().onSdkInitialized, listeners_.sdkInitialized);
}

void AdNetworkApplovin::OnSdkInitialized() {
    AdsManager* ads = Manager();
    if (ads) ads->isAdsInitialized = true;
    // Set before the ads are requested, because ShowMaxBanner, which the banner's load event
    // calls, does nothing while it is false.
    isPluginInitialized = true;
    AdsManager::DebugLog("Tavrin Max Plugin Initialized Successfully");
    // Without a facade no banner is made here, but the interstitial and the rewarded video are
    // still loaded.
    if (ads && ads->Config().BannerAd == 1) RequestMaxBanner();
    InitializeMaxInterstitialAds();
    InitializeRewardedAds();
}

// --- banner ----------------------------------------------------------------------------------

void AdNetworkApplovin::RequestMaxBanner() {
    AdsManager::DebugLog("Tavrin Got a request for MAx Banner");
    // One banner at a time: DestroyBanner has to clear the flag before another can be made.
    if (isBannerCreated) return;
    AdsManager* ads = Manager();
    const sdk::max::BannerPosition position =
        ads ? ads->MaxBannerPos() : sdk::max::BannerPosition::BottomCenter;
    const std::string unit = engine::Trim(maxBannerAdId);
    sdk::max::MaxService& max = sdk::max::Max();
    // Listening before the banner exists: its first load may answer before this returns.
    Listen(max.bannerEvents.onAdLoaded, listeners_.bannerLoaded,
           OnMainThread(this, &AdNetworkApplovin::OnBannerAdLoadedEvent));
    Listen(max.bannerEvents.onAdLoadFailed, listeners_.bannerFailed,
           OnMainThread(this, &AdNetworkApplovin::OnBannerAdLoadFailedEvent));
    max.CreateBanner(unit, position);
    max.SetBannerBackgroundColor(unit, bannerColor);
    max.CreateBanner(unit, position);
    max.StartBannerAutoRefresh(unit);
    max.SetBannerExtraParameter(unit, "adaptive_banner", "true");
    // The colour that stays.
    max.SetBannerBackgroundColor(unit, {0, 0, 0, 1});
    isBannerCreated = true;
    const engine::ScreenOrientation orientation =
        GetObject().GetWorld().GetPlatform().Orientation();
    // The orientation is read once, at creation, so turning the device later does not change the
    // width. With BannerType 1 a landscape screen gets a width of 320, while a portrait one keeps
    // the SDK's own.
    const bool landscape = orientation == engine::ScreenOrientation::LandscapeLeft ||
                           orientation == engine::ScreenOrientation::LandscapeRight;
    if (landscape && ads && ads->Config().BannerType == 1) max.SetBannerWidth(unit, 320);
    AdsManager::DebugLog("Tavrin Requested for MAX Banner");
}

void AdNetworkApplovin::OnBannerAdLoadedEvent() {
    isBannerLoaded = true;
    // Every load, each refresh too, shows the banner again, also after HideBanner.
    ShowMaxBanner();
    AdsManager::DebugLog("Tavrin Max Banner Ad Loaded");
}

void AdNetworkApplovin::OnBannerAdLoadFailedEvent() {
    // A failure after an earlier load clears the flag too, so HasBanner answers false until
    // another load succeeds.
    isBannerLoaded = false;
    AdsManager::DebugLog("Tavrin Max Banner Ad Failed to Load");
}

bool AdNetworkApplovin::HasBanner() {
    // The call that creates the banner still returns false; later calls report whether it has
    // loaded. Before the SDK has started nothing is created.
    if (isBannerCreated) return isBannerLoaded;
    if (isPluginInitialized) RequestMaxBanner();
    return false;
}

void AdNetworkApplovin::ShowMaxBanner() {
    AdsManager::DebugLog("Tavrin got a call to show max banner");
    // A call that comes before the first load is dropped without harm, since OnBannerAdLoadedEvent
    // calls this again when the ad arrives.
    if (isPluginInitialized && isBannerLoaded) {
        AdsManager::DebugLog("Tavrin showing max banner ad");
        sdk::max::Max().ShowBanner(engine::Trim(maxBannerAdId));
    }
}

void AdNetworkApplovin::ShowBanner() {
    if (isPluginInitialized) ShowMaxBanner();
}

void AdNetworkApplovin::HideBanner() {
    if (isPluginInitialized && isBannerCreated)
        sdk::max::Max().HideBanner(engine::Trim(maxBannerAdId));
}

void AdNetworkApplovin::DestroyBanner() {
    if (!isPluginInitialized) return;
    isBannerLoaded = false;
    if (!isBannerCreated) return;
    isBannerCreated = false;
    sdk::max::MaxService& max = sdk::max::Max();
    // Unhooked before the banner goes, so that events raised while it is destroyed reach no
    // handler here.
    StopListening(max.bannerEvents.onAdLoaded, listeners_.bannerLoaded);
    StopListening(max.bannerEvents.onAdLoadFailed, listeners_.bannerFailed);
    max.DestroyBanner(engine::Trim(maxBannerAdId));
}

// --- interstitial ----------------------------------------------------------------------------

void AdNetworkApplovin::InitializeMaxInterstitialAds() {
    sdk::max::MaxService& max = sdk::max::Max();
    // Both listeners are in place before the first load, so that even an immediate failure leads
    // to a retry.
    Listen(max.interstitialEvents.onAdLoadFailed, listeners_.interstitialFailed,
           OnMainThread(this, &AdNetworkApplovin::OnInterstitialLoadFailedEvent));
    Listen(max.interstitialEvents.onAdHidden, listeners_.interstitialHidden,
           OnMainThread(this, &AdNetworkApplovin::OnInterstitialHiddenEvent));
    ResuestMaxInterstitial();
}

void AdNetworkApplovin::ResuestMaxInterstitial() {
    sdk::max::Max().LoadInterstitial(engine::Trim(maxInterstitialId));
}

bool AdNetworkApplovin::IsMaxInterstitialAdReady() {
    return sdk::max::Max().IsInterstitialReady(engine::Trim(maxInterstitialId));
}

void AdNetworkApplovin::ShowInterstitial() {
    AdsManager* ads = Manager();
    // CanShowAds is asked here but not in ShowRewardedVideo, so a facade that turns ads off still
    // leaves rewarded videos available.
    if (isPluginInitialized && ads && ads->CanShowAds()) {
        // The facade is told before the ad is shown; OnInterstitialHiddenEvent ends that state
        // with FullScreenAdGone.
        ads->FullScreenAdShown();
        sdk::max::Max().ShowInterstitial(engine::Trim(maxInterstitialId), "", "");
    }
}

// Failure counts only grow in a run; they stop at the largest count there is rather than
// wrap, which in a run long enough would be undefined.
static int32_t Counted(int32_t failures) {
    return failures < std::numeric_limits<int32_t>::max() ? failures + 1 : failures;
}

void AdNetworkApplovin::OnInterstitialLoadFailedEvent() {
    AdsManager::DebugLog("Tavrin Max interstitial failed to load");
    // Counted before the delay is worked out, so the first failure waits 2 s and the second 4 s.
    // As successes do not reset the count, each failure from the sixth on waits 64 s.
    interAttempt = Counted(interAttempt);
    Invoke(&AdNetworkApplovin::ResuestMaxInterstitial, RetryDelay(interAttempt));
}

void AdNetworkApplovin::OnInterstitialHiddenEvent() {
    AdsManager::FullScreenAdGone();
    // An interstitial is used up once shown, so the next is loaded as soon as this one closes.
    ResuestMaxInterstitial();
    AdsManager::DebugLog("Tavrin Max interstitial Hidden Event");
}

// --- rewarded video --------------------------------------------------------------------------

void AdNetworkApplovin::InitializeRewardedAds() {
    sdk::max::MaxService& max = sdk::max::Max();
    // All three listeners are registered before the load, for the same reason as with
    // interstitials.
    Listen(max.rewardedEvents.onAdHidden, listeners_.rewardedHidden,
           OnMainThread(this, &AdNetworkApplovin::OnRewardedAdHiddenEvent));
    Listen(max.rewardedEvents.onAdLoadFailed, listeners_.rewardedFailed,
           OnMainThread(this, &AdNetworkApplovin::OnRewardedAdFailedEvent));
    Listen(max.onRewardedAdReceivedReward, listeners_.rewardedReward,
           OnMainThread(this, &AdNetworkApplovin::OnRewardedAdReceivedRewardEvent));
    RequestMaxRewardedVideoAd();
}

void AdNetworkApplovin::RequestMaxRewardedVideoAd() {
    sdk::max::Max().LoadRewardedAd(engine::Trim(maxRewardedId));
}

void AdNetworkApplovin::RequestRewardBasedVideo() {
    RequestMaxRewardedVideoAd();
}

bool AdNetworkApplovin::IsRewardedVideoReady() {
    return sdk::max::Max().IsRewardedAdReady(engine::Trim(maxRewardedId));
}

void AdNetworkApplovin::ShowRewardedVideo() {
    if (!isPluginInitialized) return;
    // When no video is ready this call shows nothing and only asks for one, so the player has to
    // try again later. The facade hears of a full-screen ad only if one is really about to be
    // shown.
    if (IsRewardedVideoReady()) {
        if (AdsManager* ads = Manager()) ads->FullScreenAdShown();
        sdk::max::Max().ShowRewardedAd(engine::Trim(maxRewardedId), "", "");
    } else
        RequestMaxRewardedVideoAd();
}

void AdNetworkApplovin::OnRewardedAdHiddenEvent() {
    AdsManager::FullScreenAdGone();
    RequestMaxRewardedVideoAd();
}

void AdNetworkApplovin::OnRewardedAdFailedEvent() {
    // Kept apart from interAttempt, so failing interstitials do not lengthen the wait for rewarded
    // videos.
    rewardAttempt = Counted(rewardAttempt);
    Invoke(&AdNetworkApplovin::RequestMaxRewardedVideoAd, RetryDelay(rewardAttempt));
}

void AdNetworkApplovin::OnRewardedAdReceivedRewardEvent() {
    AdsManager::DebugLog("Tavrin Max Rewarded ad completed event");
    if (AdsManager* ads = Manager()) {
        // Stored first, so that the result already reads Completed while the reward is being
        // given.
        ads->rewardedVideoResult = RewardedVideoResult::Completed;
        ads->GiveRewardToTheUser();
    }
    RequestMaxRewardedVideoAd();
}

}  // namespace MaxAndAdmob::Mediation
