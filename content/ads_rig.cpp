#include "content/ads_rig.h"

#include "game/ads/ad_units.h"

#include "engine/object.h"
#include "engine/world.h"
#include "game/ads/ad_network_admob.h"
#include "game/ads/ad_network_applovin.h"
#include "game/ads/admob_app_open_handler.h"
#include "game/ads/admob_banner_handler.h"
#include "game/ads/admob_interstitial_handler.h"
#include "game/ads/admob_m_rect_banner_handler.h"
#include "game/ads/admob_rewarded_handler.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_meta_remote.h"
#include "game/ads/debug_logger.h"
#include "game/dispatch/thread_dispatcher.h"
#include "game/startup/firebase_analytics_handler.h"
#include "game/startup/send_max_revenue_info_to_firebase.h"
#include "game/startup/ump_manager.h"

namespace content {

using namespace MaxAndAdmob::Mediation;

game::AdsMetaData BuiltInAdsMeta() {
    // One full-screen ad at the end of a level, from the second level's end on (AdMob first
    // for the first levels, MAX first after); none on navigation, Back, pause or exit.
    constexpr game::AdsScreenMeta kNone{.OnMainMenuScreen = -1,
                                        .OnSettingsScreen = -1,
                                        .OnPlayerSelectionScreen = -1,
                                        .OnLevelSelectionScreen = -1,
                                        .OnDemoSelectionScreen = -1,
                                        .OnGamePlayLoadingScreen = -1,
                                        .OnPausePress = -1,
                                        .PauseButtonsAd = -1,
                                        .OnLevelComplete = -1,
                                        .LevelCompleteButtonsAd = -1,
                                        .OnLevelFail = -1,
                                        .LevelFailButtonsAd = -1,
                                        .OnExitScreen = -1,
                                        .OnStoreScreen = -1};
    game::AdsScreenMeta firstLevels = kNone, laterLevels = kNone;
    firstLevels.OnLevelComplete = firstLevels.OnLevelFail = 0;
    laterLevels.OnLevelComplete = laterLevels.OnLevelFail = 1;
    return {.ShowInternetPopup = true,
            .ShowMediationOnRam = 4,
            .NextInterstitialDelay = 10,
            .TestAds = false,
            .BannerAd = 0,
            .BannerType = 0,
            .HideBannerInStart = false,
            .HideInGameBanner = false,
            .adsScreenMetaAfterSpecificLevel = laterLevels,
            .ShowInterAfterLevel = 2,
            .ShowAdmobInterOnApplovinFailOver = true,
            .ShowApplovinOnAdmobFailOver = true,
            .UseFirebase = true,
            .ShowReactBanner = true,
            .RewardedAdsPriority = 1,
            .SpecificAdsTillLevel = 3,
            .adsScreenMetaTillSpecificLevel = firstLevels,
            .CanShowRectBannerOnSettings = false,
            .CanShowRectBannerOnExit = true,
            .CanShowRectBannerOnLoading = true,
            .CanShowRectBannerOnPause = true,
            .CanShowRectBanenrOnLevelComplete = true,
            .CanShowRectBannerOnLevelFail = true};
}

engine::Object* BuildAdsManager(engine::World& world) {
    engine::Object* object = world.CreateObject(kAdsManagerObjectName);
    auto* ads = object->AddComponent<AdsManager>();
    auto* admob = object->AddComponent<AdNetworkAdmob>();
    auto* remote = object->AddComponent<game::AdsMetaRemote>();

    admob->adsManager = ads;
    admob->admobBannerHandler = object->AddComponent<AdmobBannerHandler>();
    admob->admobInterstitialHandler = object->AddComponent<AdmobInterstitialHandler>();
    admob->admobMRectBannerHandler = object->AddComponent<AdmobMRectBannerHandler>();
    admob->admobAppOpenHandler = object->AddComponent<AdmobAppOpenHandler>();
    admob->admobBannerHandler->admob = admob;
    admob->admobInterstitialHandler->admob = admob;
    admob->admobMRectBannerHandler->admob = admob;
    admob->admobAppOpenHandler->admob = admob;
    object->AddComponent<AdmobRewardedHandler>();

    auto* applovin = object->AddComponent<AdNetworkApplovin>();
    applovin->adsManager = ads;
    remote->adsManager = ads;

    ads->adsMetaRemote = remote;
    ads->admob = admob;
    ads->applovin = applovin;
    ads->debugLogger = object->AddComponent<DebugLogger>();
    auto* ump = object->AddComponent<game::UmpManager>();
    ump->adsManager = ads;
    ads->umpManager = ump;
    auto* analytics = object->AddComponent<game::FirebaseAnalyticsHandler>();
    analytics->adsManager = ads;
    ads->firebaseAnalyticsHandler = analytics;
    object->AddComponent<game::SendMaxRevenueInfoToFirebase>()->firebaseAnalyticsHandler =
        analytics;
    // The analytics handler reads UseFirebase when it is enabled, before any configuration
    // has arrived: analytics runs from the first start. A fetched value gates later events.
    remote->adsMetaData = BuiltInAdsMeta();
    // Unit identifiers, the SDK key and where banners sit come from the settings file.
    ApplyAdUnits(LoadAdUnits(world.GetPlatform().PersistentDataPath()), *ads, *admob, *applovin);
    // The first return from the background is a chance for an app-open ad.
    ads->ReadyForAppOpen = true;
    return object;
}

engine::Object* BuildAdsManagerUnlessPresent(engine::World& world) {
    if (AdsManager::Instance()) return nullptr;
    engine::Object* object = BuildAdsManager(world);
    // What the first scene does at the start: ask for the remote configuration, from which
    // consent and the ad networks follow.
    ThreadDispatcher::Enqueue([] {
        if (AdsManager* ads = AdsManager::Instance())
            if (ads->adsMetaRemote) ads->adsMetaRemote->FetchRemoteSettings();
    });
    return object;
}

}  // namespace content
