/*
 * Routes the game's ad calls to AdMob or MAX and holds the rules on when ads may appear. Fetched
 * configuration leads to the consent step, while LoadAds starts a sequence that brings up AdMob,
 * announces completion and then starts MAX if the device has enough memory. Show calls pick a
 * network by serving ID, where 0 is AdMob and 1 is MAX, and pass to that network's handler. One
 * instance survives scene changes and is found through Instance(); callbacks that may arrive on
 * another thread go through ThreadDispatcher before touching it.
 */
#include "game/ads/ads_manager.h"

#include <exception>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/statics.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/ads/ad_network_admob.h"
#include "game/ads/ad_network_applovin.h"
#include "game/ads/admob_app_open_handler.h"
#include "game/ads/admob_banner_handler.h"
#include "game/ads/admob_interstitial_handler.h"
#include "game/ads/admob_m_rect_banner_handler.h"
#include "game/ads/debug_logger.h"
#include "game/dispatch/thread_dispatcher.h"
#include "game/progress/xml_data.h"

namespace MaxAndAdmob::Mediation {
namespace {

// These three are static and so outlive any single manager. They are emptied together, so that
// neither an old instance nor old listeners are left behind.
const engine::StaticReset kStaticsReset([] {
    AdsManager::_instance.Reset();
    AdsManager::rewardedVideoCallBack.Clear();
    AdsManager::onAdsInitializationComplete.Clear();
});

// MAX positions by AdMob position (Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight,
// Center).
constexpr sdk::max::BannerPosition kMaxPositionByAdmobPosition[] = {
    sdk::max::BannerPosition::TopCenter,  sdk::max::BannerPosition::BottomCenter,
    sdk::max::BannerPosition::TopLeft,    sdk::max::BannerPosition::TopRight,
    sdk::max::BannerPosition::BottomLeft, sdk::max::BannerPosition::BottomRight,
    sdk::max::BannerPosition::Centered};

}  // namespace

// --- lifetime --------------------------------------------------------------------------------

AdsManager* AdsManager::Instance() {
    // The search runs only while the stored reference is empty. The result can still be null, with
    // no current world or no manager in it, so callers must test it.
    if (!_instance)
        if (engine::World* world = engine::World::Current())
            _instance = world->FindObjectOfType<AdsManager>(true);
    return _instance.Get();
}

void AdsManager::OnCreate() {
    engine::World& world = GetObject().GetWorld();
    // A search by Instance() may already have stored this very one before it was created.
    if (!_instance || _instance.Get() == this) {
        _instance = this;
        world.DontDestroyOnLoad(&GetObject());
    } else {
        // A second manager removes its whole object and leaves before changing any platform
        // setting; the first one stays in charge.
        world.Destroy(&GetObject());
        return;
    }
    // Keeping the screen awake is optional: an exception here is logged and creation goes on.
    try {
        world.GetPlatform().SetSleepTimeout(engine::kSleepNeverSleep);
    } catch (const std::exception& e) {
        Debug(std::string("tavrin Got exception: ") + e.what());
    }
}

void AdsManager::OnStart() {
    ThreadDispatcher::Initialize();
}

void AdsManager::OnEnable() {
    // The handle is kept for OnDisable to remove exactly this listener. The callback holds a Ref,
    // not a bare pointer, so it can tell when the manager is gone.
    adsMetaListener_ =
        game::AdsMetaRemote::onAdsMetaCallback.Add([self = engine::Ref<AdsManager>(this)] {
            if (self) self->AdsMetaFetched();
        });
}

void AdsManager::OnDisable() {
    game::AdsMetaRemote::onAdsMetaCallback.Remove(adsMetaListener_);
    adsMetaListener_ = 0;
}

const game::AdsMetaData& AdsManager::Config() const {
    // A static default, so the returned reference stays valid when no remote configuration is set
    // and callers need no null test.
    static const game::AdsMetaData kBuiltIn;
    return adsMetaRemote ? adsMetaRemote->adsMetaData : kBuiltIn;
}

void AdsManager::Debug(const std::string& message) const {
    if (debugLogger)
        debugLogger->LogMessage(message);
    else
        engine::Log::Info(message);
}

void AdsManager::DebugLog(const std::string& message) {
    // With no manager to be found the message is dropped.
    if (AdsManager* ads = Instance()) ads->Debug(message);
}

// --- start-up --------------------------------------------------------------------------------

void AdsManager::AdsMetaFetched() {
    engine::Log::Info(
        "AdsManager::AdsMetaFetched Got callback onAdsMetaCallback __ AdsMetaFetched");
    // Set before the consent manager is looked for, so CanInitializePlugin sees the configuration
    // as fetched even if that manager is absent.
    isAdsMetaFecthed = true;
    if (!umpManager) {
        engine::Log::Info("AdsManager::AdsMetaFetched UMP Manager is null returning");
        return;
    }
    umpManager->InitializeConscent();
}

void AdsManager::LoadAds() {
    engine::Log::Info("AdsManager::LoadAds");
    StartSequence(Initialize_AdNetworks());
}

engine::Sequence AdsManager::Initialize_AdNetworks() {
    co_await engine::Wait(1.0f);
    if (admob)
        admob->Initialize();
    else
        engine::Log::Warning("ads: no AdMob adapter is set; AdMob is not started");
    // Listeners run before MAX is considered, so this event does not mean that MAX has started.
    onAdsInitializationComplete.Invoke();
    // With a threshold of 4, a device measured at 3.9 gets no MAX start, while one at 4.0 does.
    if (Ram() >= static_cast<float>(Config().ShowMediationOnRam)) {
        if (applovin)
            applovin->Initialize();
        else
            engine::Log::Warning("ads: no MAX adapter is set; MAX is not started");
    }
}

void AdsManager::StartGameWithoutAds() {
    // Raises the same event as the normal start, so listeners waiting for it carry on although no
    // network was started here.
    onAdsInitializationComplete.Invoke();
}

void AdsManager::InitializePlugin() {
    Debug("tavrin Call sedn to initialize plugin");
}

bool AdsManager::CanInitializePlugin() const {
    return isAdsMetaFecthed && !isAdsInitialized;
}

// --- gates and device ------------------------------------------------------------------------

bool AdsManager::IsConnectedWithInternet() const {
    return GetObject().GetWorld().GetPlatform().InternetReachability() !=
           engine::Reachability::NotReachable;
}

bool AdsManager::IsNoAdsLevel() const {
    game::XMLData* data = game::XMLData::instance.Get();
    // With a threshold of 5, a player at unlockLevels 4 gets no ads and one at 5 does. Without
    // progress data no level counts as ad-free.
    return data && data->unlockLevels < Config().ShowInterAfterLevel;
}

bool AdsManager::IsRectBannerShowing() const {
    const AdmobMRectBannerHandler* rect = admob ? admob->admobMRectBannerHandler.Get() : nullptr;
    return rect && rect->isReactBannerShowing;
}

void AdsManager::FullScreenAdGone() {
    // Static, so an ad callback can clear the mark without holding the manager.
    if (AdsManager* ads = Instance()) ads->fullScreenAdShowing_ = false;
}

bool AdsManager::CanShowAds() const {
    return IsConnectedWithInternet() && !IsNoAdsLevel();
}

float AdsManager::Ram() {
    // -1 means not measured yet; the memory is read once and the result reused.
    if (RamSize != -1) return RamSize;
    int64_t megabytes = GetObject().GetWorld().GetPlatform().SystemMemoryMB();
    // Taken as 0, the device passes the memory test for MAX only if the threshold is 0 or less.
    if (megabytes < 0) {
        engine::Log::Warning(
            engine::Str("ads: the device reports ", megabytes, " MB of memory; taken as 0"));
        megabytes = 0;
    }
    // Tenths of a GiB rounded up: MB / 102.4 is MB * 10 / 1024, done in integers so that
    // exact sizes such as 4096 MB stay exactly 4.0.
    const int64_t tenths = (megabytes * 10 + 1023) / 1024;
    RamSize = static_cast<float>(tenths) / 10.0f;
    return RamSize;
}

sdk::max::BannerPosition AdsManager::MaxBannerPos() const {
    const int position = static_cast<int>(admobBannerPosition);
    // The value indexes a table of seven entries, so anything outside 0 to 6 must be turned away
    // before the lookup.
    if (position < 0 || position > 6) return sdk::max::BannerPosition::BottomCenter;
    return kMaxPositionByAdmobPosition[position];
}

// --- interstitials, banners, rectangles ------------------------------------------------------

void AdsManager::ShowInterstitial(int32_t adServingID) {
    if (!CanShowAds()) return;
    AdmobInterstitialHandler* admobInterstitial =
        admob ? admob->admobInterstitialHandler.Get() : nullptr;
    // Readiness is wrapped in lambdas so that the second network is asked only when the first has
    // nothing to show.
    const auto admobReady = [&] {
        return admobInterstitial && admobInterstitial->IsAdmobInterstitialAdReady();
    };
    const auto maxReady = [&] { return applovin && applovin->IsMaxInterstitialAdReady(); };
    const game::AdsMetaData& config = Config();
    // The serving ID names the preferred network. The other one steps in only if it is ready and
    // its own fail-over switch is on; with any other ID nothing is shown.
    if (adServingID == 1) {
        if (maxReady())
            applovin->ShowInterstitial();
        else if (admobReady() && config.ShowAdmobInterOnApplovinFailOver)
            admobInterstitial->ShowAdmobInterstitial();
    } else if (adServingID == 0) {
        if (admobReady())
            admobInterstitial->ShowAdmobInterstitial();
        else if (maxReady() && config.ShowApplovinOnAdmobFailOver)
            applovin->ShowInterstitial();
    }
}

void AdsManager::ShowBanner(int32_t servingID) {
    if (servingID == 0) {
        AdmobBannerHandler* banner = admob ? admob->admobBannerHandler.Get() : nullptr;
        if (!banner) return;
        if (banner->AdmobBannerIsLoaded) {
            banner->ShowAdmobBanner();
            Debug("Tavrin banner is loaded");
        } else {
            // No show call has to follow, as the SDK displays this view once loaded. Each call
            // made while nothing is loaded replaces the pending view and moves the ladder on: a
            // first call asks for "high", a second before its answer for "medium".
            banner->RequestAdmobBanner();
            Debug("Tavrin banner is not loaded");
        }
    } else if (servingID == 1) {
        if (applovin && applovin->HasBanner()) applovin->ShowMaxBanner();
    }
}

void AdsManager::HideBanner() {
    // Both networks are told, because which of them served the banner is not recorded here.
    if (applovin) applovin->HideBanner();
    if (admob && admob->admobBannerHandler) admob->admobBannerHandler->HideAdmobBanner();
}

void AdsManager::DestroyBanner() {
    if (applovin) applovin->DestroyBanner();
    if (admob && admob->admobBannerHandler) admob->admobBannerHandler->DestroyBanner();
}

void AdsManager::ShowReactBanner() {
    if (!Config().ShowReactBanner) return;
    // Records that a rectangle is wanted, even if the handler must first load one.
    // IsRectBannerShowing reports what is really visible.
    RectBannerStatus = true;
    if (admob && admob->admobMRectBannerHandler) admob->admobMRectBannerHandler->ShowReactBanner();
}

void AdsManager::HideRectBanner() {
    RectBannerStatus = false;
    if (admob && admob->admobMRectBannerHandler) admob->admobMRectBannerHandler->HideReactBanner();
}

void AdsManager::DestroyMREC() {
    RectBannerStatus = false;
    if (admob && admob->admobMRectBannerHandler)
        admob->admobMRectBannerHandler->DestroyRectBannerAd();
}

void AdsManager::DestroyRectBannerAndRequestNewOne() {
    // The replacement loads hidden, so the status stays false until ShowReactBanner is called
    // again.
    RectBannerStatus = false;
    if (admob && admob->admobMRectBannerHandler)
        admob->admobMRectBannerHandler->DestroyRectNativeBannerAndRequestNewOne();
}

void AdsManager::HideAllBanners() {
    HideBanner();
    HideRectBanner();
}

void AdsManager::ResumeAllBanners() {
    // Only kinds whose flag is set come back. HideAllBanners does not touch these two flags,
    // whereas it does clear RectBannerStatus, which therefore cannot serve here.
    if (BannerWasActive) ShowBanner(Config().BannerAd);
    if (MrecWasActive) ShowReactBanner();
}

// --- rewarded videos and app-open ads --------------------------------------------------------

void AdsManager::ShowRewardedVideo(RewardType rewType, int32_t value) {
    // Stored before the video starts, because GiveRewardToTheUser reads them afterwards. A second
    // call overwrites the values of the first.
    rewardType = rewType;
    rewardedVideoValue = value;
    if (applovin) applovin->ShowRewardedVideo();
}

void AdsManager::GiveRewardToTheUser() {
    // Type and value come from the latest ShowRewardedVideo; the result is passed on as it stands
    // at this moment.
    rewardedVideoCallBack.Invoke(rewardType, rewardedVideoResult, rewardedVideoValue);
}

void AdsManager::ShowAppOpen() {
    if (isForFamily) return;
    const float now = engine::Time::time();
    // With a delay of 30, a call let through at time 100 sets the timer to 130. A call at exactly
    // 130 is still refused, and one just after passes.
    if (now <= AppOpenTimer) return;
    // Moved on before the handler is asked, so the wait applies even if no ad is ready to show.
    AppOpenTimer = now + static_cast<float>(NextAppOpenDelay);
    if (admob && admob->admobAppOpenHandler) admob->admobAppOpenHandler->ShowAppOpen();
}

void AdsManager::ExtendAppOpenTime() {
    // Counts from now and not from the old limit: at time 120 with a delay of 30, the next ad may
    // come after 150.
    AppOpenTimer = engine::Time::time() + static_cast<float>(NextAppOpenDelay);
}

void AdsManager::SetAppOpenAutoShow(bool val) {
    if (admob && admob->admobAppOpenHandler) admob->admobAppOpenHandler->ShowAppOpenOnLoad = val;
}

void AdsManager::OnAppStateChanged(sdk::admob::AppState state) {
    if (state != sdk::admob::AppState::Foreground) return;
    // Possibly on an SDK thread: the facade is looked up again on the main thread.
    ThreadDispatcher::Enqueue([] {
        if (AdsManager* ads = Instance()) ads->ShowAppOpen();
    });
}

void AdsManager::OnApplicationPause(bool paused) {
    if (paused || !ReadyForAppOpen) return;
    // One arming allows one attempt: the flag is cleared first, and later resumes do nothing until
    // it is set again.
    ReadyForAppOpen = false;
    OnAppStateChanged(sdk::admob::AppState::Foreground);
}

// --- analytics -------------------------------------------------------------------------------

void AdsManager::UpdateAnalytics(const std::string& key, const std::string& sameKey,
                                 const std::string& value) {
    if (firebaseAnalyticsHandler)
        firebaseAnalyticsHandler->SendFirebaseEvent(key, sameKey, value);
    else
        engine::Log::Warning("ads: no analytics handler is set; " + key + " is not sent");
}

}  // namespace MaxAndAdmob::Mediation
