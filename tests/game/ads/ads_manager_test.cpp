/*
 * Checks the decisions of the ad facade: which network serves an interstitial, a banner or a
 * rewarded video, and when level, memory, connection or timing holds an ad back. Each test sets
 * the conditions through the configuration record, the fake platform or component fields, calls
 * the facade, and reads the outcome from the fakes' journals, the captured log or the facade's own
 * state. Work that is delayed or queued from another thread runs only as the world is stepped, so
 * a Step between a call and its check is part of the test.
 */
#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <thread>
#include <tuple>
#include <vector>

#include "engine/log.h"
#include "engine/time.h"
#include "game/ads/native_ad_handler.h"
#include "game/dispatch/thread_dispatcher.h"
#include "game/progress/xml_data.h"
#include "game/startup/firebase_analytics_handler.h"
#include "game/startup/ump_manager.h"
#include "sdk/service_thread.h"
#include "tests/game/ads/ads_fixture.h"

namespace {

using MaxAndAdmob::Mediation::AdsManager;
using MaxAndAdmob::Mediation::RewardedVideoResult;
using MaxAndAdmob::Mediation::RewardType;
using MaxAndAdmob::Mediation::ThreadDispatcher;
using sdk::admob::AdPosition;
using sdk::max::BannerPosition;

// Adds a way to put both networks' interstitials into a chosen state and to count MAX shows. AdMob
// shows are counted on the returned ad object, MAX shows in the network's journal.
class AdsManagerTest : public testing_support::AdsTest {
  protected:
    // Makes each network's interstitial ready or not; returns the AdMob one to watch.
    std::shared_ptr<testing_support::FakeInterstitialAd> Ready(bool admobReady, bool maxReady) {
        // The table test makes one ad per row and relies on its show count starting at zero.
        auto ad = admobNetwork->MakeInterstitial("admob-inter");
        ad->ready = admobReady;
        interstitial->interstitial = ad;
        maxNetwork->SetInterstitialReady("max-inter", maxReady);
        // Both adapters are marked as initialised by hand, so no start-up delay or SDK callback
        // has to be played through first.
        admob->isPluginInitialized = applovin->isPluginInitialized = true;
        return ad;
    }
    // Counts over the whole journal, so a caller that wants the shows of one step must clear the
    // journal first.
    int MaxShows() const { return maxNetwork->journal.Count("ShowInterstitial max-inter"); }
};

// Serving id 0 asks AdMob first and 1 asks MAX first; any other id shows nothing. The other
// network steps in only when the first is not ready and the flag for that direction is set.
TEST_F(AdsManagerTest, TheServingIdPicksTheNetworkWithFailOverOnlyWhenAllowed) {
    enum Shown { None, Admob, Max };
    struct Case {
        int servingId;
        bool admobReady, maxReady, admobOnMaxFailOver, maxOnAdmobFailOver;
        Shown shown;
    };
    // Id 0 with only MAX ready shows MAX when the last flag is true, but shows nothing when only
    // the opposite flag is true. That pair of rows catches swapped fail-over flags.
    const Case cases[] = {
        {-1, true, true, true, true, None},   {2, true, true, true, true, None},
        {0, true, true, false, false, Admob}, {0, false, true, false, false, None},
        {0, false, true, false, true, Max},   {0, false, false, true, true, None},
        {1, true, true, false, false, Max},   {1, true, false, false, false, None},
        {1, true, false, true, false, Admob}, {1, false, false, true, true, None},
        {0, false, true, true, false, None},  {1, true, false, false, true, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "serving id " << c.servingId << ", AdMob ready "
                                        << c.admobReady << ", MAX ready " << c.maxReady);
        // Without this, MAX shows from earlier rows would be counted again in this one.
        maxNetwork->journal.Clear();
        auto admobAd = Ready(c.admobReady, c.maxReady);
        Config().ShowAdmobInterOnApplovinFailOver = c.admobOnMaxFailOver;
        Config().ShowApplovinOnAdmobFailOver = c.maxOnAdmobFailOver;
        ads->ShowInterstitial(c.servingId);
        EXPECT_EQ(admobAd->shows, c.shown == Admob ? 1 : 0);
        EXPECT_EQ(MaxShows(), c.shown == Max ? 1 : 0);
        if (c.servingId != 0 && c.servingId != 1) {  // asks nothing of either network
            EXPECT_TRUE(maxNetwork->journal.Calls().empty());
        }
    }
}

// One ready AdMob ad is kept throughout and its show count is cumulative, so a refused request
// shows up as a count that does not move.
TEST_F(AdsManagerTest, InterstitialsWaitForTheLevelThresholdAndAConnection) {
    auto admobAd = Ready(true, false);
    Config().ShowInterAfterLevel = 3;
    ads->ShowInterstitial(0);
    EXPECT_EQ(admobAd->shows, 1) << "without player data there is no level gate";

    // The level gate starts to apply once this component exists. With a threshold of 3, an
    // unlocked level of 2 is refused and 3 is accepted.
    auto* data = world().CreateObject("Player Data")->AddComponent<game::XMLData>();
    data->unlockLevels = 2;  // one below the threshold
    EXPECT_FALSE(ads->CanShowAds());
    ads->ShowInterstitial(0);
    EXPECT_EQ(admobAd->shows, 1);

    data->unlockLevels = 3;  // at the threshold
    EXPECT_TRUE(ads->CanShowAds());
    ads->ShowInterstitial(0);
    EXPECT_EQ(admobAd->shows, 2);

    // Being offline overrides the level, which is still at the threshold here, and it stops both
    // serving ids.
    platform().reachability = engine::Reachability::NotReachable;
    EXPECT_FALSE(ads->CanShowAds());
    ads->ShowInterstitial(0);
    ads->ShowInterstitial(1);
    EXPECT_EQ(admobAd->shows, 2);
    platform().reachability = engine::Reachability::ReachableViaCarrierDataNetwork;
    EXPECT_TRUE(ads->CanShowAds());  // asked afresh on every request
}

// The megabytes are divided by 1024 and rounded up to a tenth: 3800 MB is 3.71, giving 3.8, and
// 4097 MB is just over 4.0, giving 4.1. Zero and negative readings both give 0.
TEST_F(AdsManagerTest, RamIsMeasuredOnceInTenthsOfAGibRoundedUp) {
    const std::tuple<int, float> cases[] = {{4096, 4.0f}, {3800, 3.8f}, {2900, 2.9f},
                                            {4097, 4.1f}, {0, 0.0f},    {-1, 0.0f}};
    for (const auto& [megabytes, gib] : cases) {
        platform().memoryMB = megabytes;
        // A value of -1 means not measured yet; without this reset each row would return the first
        // row's result.
        ads->RamSize = -1;
        EXPECT_FLOAT_EQ(ads->Ram(), gib) << megabytes << " MB";
    }
    // The last row left a measured 0, which counts as a result, so the new size of 16384 MB is not
    // read.
    platform().memoryMB = 16384;
    EXPECT_FLOAT_EQ(ads->Ram(), 0.0f) << "measured once";
}

// MAX starts when the rounded memory reaches the threshold. 3800 MB gives 3.8, below 4, so only
// AdMob starts; 3072 MB gives exactly 3.0 and passes a threshold of 3. Completion is reported once
// either way.
TEST_F(AdsManagerTest, LoadAdsStartsAdmobAfterASecondAndMaxOnlyWithEnoughMemory) {
    int completions = 0;
    AdsManager::onAdsInitializationComplete.Add([&] { ++completions; });
    const std::tuple<int, int, bool> cases[] = {
        {4096, 4, true}, {3800, 4, false}, {2900, 3, false}, {3072, 3, true}};
    for (const auto& [megabytes, threshold, maxStarts] : cases) {
        SCOPED_TRACE(testing::Message() << megabytes << " MB, threshold " << threshold);
        admobNetwork->journal.Clear();
        maxNetwork->journal.Clear();
        completions = 0;
        platform().memoryMB = megabytes;
        // Forces a new measurement; otherwise each row would be judged by the memory of the first.
        ads->RamSize = -1;
        Config().ShowMediationOnRam = threshold;
        ads->LoadAds();
        // The two waits straddle the one-second delay: nothing has happened at 0.9 s, and
        // everything has by 1.1 s.
        StepSeconds(0.9f);
        EXPECT_EQ(admobNetwork->journal.Count("Initialize"), 0);
        EXPECT_EQ(completions, 0);
        StepSeconds(0.2f);
        EXPECT_EQ(admobNetwork->journal.Count("Initialize"), 1);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(maxNetwork->journal.Count("InitializeSdk"), maxStarts ? 1 : 0);
    }
}

// Runs the same event three times: without a consent manager, with one, and with the facade
// disabled. None of these reports completion, so the single count at the end comes from the direct
// call to start without ads.
TEST_F(AdsManagerTest, TheSettledConfigurationStartsConsentOrStopsWithoutIt) {
    int completions = 0;
    AdsManager::onAdsInitializationComplete.Add([&] { ++completions; });
    {
        engine::LogCapture log;
        game::AdsMetaRemote::onAdsMetaCallback.Invoke();
        EXPECT_TRUE(ads->isAdsMetaFecthed);
        EXPECT_TRUE(log.Contains("AdsManager::AdsMetaFetched UMP Manager is null returning"));
        EXPECT_EQ(completions, 0);
    }
    // The facade looks at this pointer when the event arrives, so setting it after the first event
    // is enough for the second to start consent.
    ads->umpManager = ads->GetObject().AddComponent<game::UmpManager>();
    {
        engine::LogCapture log;
        game::AdsMetaRemote::onAdsMetaCallback.Invoke();
        EXPECT_TRUE(log.Contains("Tavrin UmpManager::InitializeConscent"));
    }
    ads->SetEnabled(false);  // a disabled facade no longer listens
    {
        engine::LogCapture log;
        game::AdsMetaRemote::onAdsMetaCallback.Invoke();
        EXPECT_FALSE(log.Contains("Tavrin UmpManager::InitializeConscent"));
    }
    // Works although the facade was disabled above: it raises the completion event itself and does
    // not depend on the configuration listener.
    ads->StartGameWithoutAds();
    EXPECT_EQ(completions, 1);
}

// An attempt is visible through AppOpenTimer, which moves to the current time plus 5 s. An
// unchanged timer therefore means that no attempt was made.
TEST_F(AdsManagerTest, AppOpenAttemptsAreSpacedAndNeverForFamilies) {
    // The timer starts at 0 and an attempt needs a time strictly later than it, so the clock is
    // moved on first.
    StepSeconds(1.0f);
    // From an SDK thread: queued, then run on the main thread in the next frame.
    std::thread([&] { ads->OnAppStateChanged(sdk::admob::AppState::Foreground); }).join();
    // The notification only queues work; the timer must not move until the main thread runs a
    // frame.
    EXPECT_EQ(ads->AppOpenTimer, 0.0f);
    Step();
    const float firstTimer = ads->AppOpenTimer;
    EXPECT_FLOAT_EQ(firstTimer, engine::Time::time() + 5.0f);

    StepSeconds(4.0f);  // a second notification within 5 s does nothing
    ads->OnAppStateChanged(sdk::admob::AppState::Foreground);
    Step();
    EXPECT_EQ(ads->AppOpenTimer, firstTimer);

    ads->AppOpenTimer = engine::Time::time();  // exactly at the timer: still too early
    ads->ShowAppOpen();
    EXPECT_EQ(ads->AppOpenTimer, engine::Time::time());

    // Going to the background is dropped at once, so not even an empty task is queued.
    ads->OnAppStateChanged(sdk::admob::AppState::Background);
    EXPECT_TRUE(ThreadDispatcher::IsQueueEmpty());

    // With the timer back at 0 only the family flag can stop the attempt, so a timer still at 0
    // proves that the flag did.
    ads->isForFamily = true;
    ads->AppOpenTimer = 0;
    ads->ShowAppOpen();
    EXPECT_EQ(ads->AppOpenTimer, 0.0f);
}

// The flag is used up by one resume: pausing leaves it set, while coming back clears it and makes
// an attempt, seen as a timer above 0.
TEST_F(AdsManagerTest, TheFirstResumeIsAnAppOpenChanceWhenArmed) {
    StepSeconds(1.0f);
    ads->ReadyForAppOpen = true;
    world().NotifyPause(true);
    Step();
    EXPECT_TRUE(ads->ReadyForAppOpen);
    world().NotifyPause(false);
    Step();
    EXPECT_FALSE(ads->ReadyForAppOpen);
    EXPECT_GT(ads->AppOpenTimer, 0.0f);
}

// The order of the two enums differs, so the position is mapped case by case. Values without a
// case, such as 7, 100 and -1, fall back to the bottom centre.
TEST_F(AdsManagerTest, MaxBannerPositionFollowsTheAdmobPosition) {
    const std::tuple<int, BannerPosition> cases[] = {
        {0, BannerPosition::TopCenter},      {1, BannerPosition::BottomCenter},
        {2, BannerPosition::TopLeft},        {3, BannerPosition::TopRight},
        {4, BannerPosition::BottomLeft},     {5, BannerPosition::BottomRight},
        {6, BannerPosition::Centered},       {7, BannerPosition::BottomCenter},
        {100, BannerPosition::BottomCenter}, {-1, BannerPosition::BottomCenter}};
    for (const auto& [admobPosition, maxPosition] : cases) {
        ads->admobBannerPosition = static_cast<AdPosition>(admobPosition);
        EXPECT_EQ(ads->MaxBannerPos(), maxPosition) << "AdMob position " << admobPosition;
    }
}

// Id 0 goes to AdMob, whose result is read from the log, and id 1 to MAX, whose calls are read
// from the journal.
TEST_F(AdsManagerTest, BannersGoToTheNetworkOfTheirServingId) {
    engine::LogCapture log;
    ads->ShowBanner(0);
    EXPECT_TRUE(log.Contains("Tavrin banner is not loaded"));
    banner->AdmobBannerIsLoaded = true;
    ads->ShowBanner(0);
    EXPECT_TRUE(log.Contains("Tavrin banner is loaded"));

    applovin->isPluginInitialized = true;
    ads->ShowBanner(1);  // no MAX banner yet
    EXPECT_EQ(maxNetwork->journal.Count("ShowBanner max-banner"), 0);
    // MAX shows a banner only after it has been created and loaded; the same call with neither
    // flag set reached no network.
    applovin->isBannerCreated = applovin->isBannerLoaded = true;
    ads->ShowBanner(1);
    // The count of one below covers both calls: id 1 shows the banner and -1 adds nothing.
    ads->ShowBanner(-1);
    EXPECT_EQ(maxNetwork->journal.Count("ShowBanner max-banner"), 1);
    ads->HideBanner();
    EXPECT_EQ(maxNetwork->journal.Count("HideBanner max-banner"), 1);
    ads->DestroyBanner();
    EXPECT_EQ(maxNetwork->journal.Count("DestroyBanner max-banner"), 1);
    // Destroying clears the created flag as well, so the adapter does not go on treating the
    // banner as present.
    EXPECT_FALSE(applovin->isBannerCreated);
}

// RectBannerStatus turns true only when a permitted show runs, and both hiding and destroying turn
// it back.
TEST_F(AdsManagerTest, RectanglesNeedTheConfigurationsPermission) {
    ads->ShowReactBanner();
    EXPECT_FALSE(ads->RectBannerStatus);
    Config().ShowReactBanner = true;
    ads->ShowReactBanner();
    EXPECT_TRUE(ads->RectBannerStatus);
    ads->HideRectBanner();
    EXPECT_FALSE(ads->RectBannerStatus);
    // Shown again so that the status is true before the destroy; otherwise the last check would
    // only repeat the effect of hiding.
    ads->ShowReactBanner();
    ads->DestroyMREC();
    EXPECT_FALSE(ads->RectBannerStatus);
}

// A request with no video loaded starts a load and pays nothing. The type and value are kept on
// the facade, and the payout reads them from there when the reward comes.
TEST_F(AdsManagerTest, ARewardedVideoIsShownOrRequestedAndPaysOutOnce) {
    std::vector<std::tuple<RewardType, RewardedVideoResult, int>> paid;
    AdsManager::rewardedVideoCallBack.Add(
        [&](RewardType t, RewardedVideoResult r, int v) { paid.emplace_back(t, r, v); });
    applovin->isPluginInitialized = true;
    // This call does not show the video once it has loaded; the user has to ask again, as the
    // second call does.
    ads->ShowRewardedVideo(RewardType::Cash, 100);
    EXPECT_EQ(maxNetwork->journal.Count("LoadRewardedAd max-rewarded"), 1);  // nothing loaded
    EXPECT_EQ(ads->rewardType, RewardType::Cash);
    EXPECT_EQ(ads->rewardedVideoValue, 100);
    EXPECT_TRUE(paid.empty());

    maxNetwork->SetRewardedReady("max-rewarded", true);
    ads->ShowRewardedVideo(RewardType::Cash, 100);
    EXPECT_EQ(maxNetwork->journal.Count("ShowRewardedAd max-rewarded"), 1);
    ads->rewardedVideoResult = RewardedVideoResult::Completed;  // as MAX reports the reward
    // The callback receives the stored type, result and value, here Cash, Completed and 100,
    // exactly once.
    ads->GiveRewardToTheUser();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0], std::make_tuple(RewardType::Cash, RewardedVideoResult::Completed, 100));
}

// The first facade stays the instance across a scene load. A second one, created by the new scene,
// takes its whole object away and leaves the first untouched.
TEST_F(AdsManagerTest, OneFacadeSurvivesSceneLoadsAndADuplicateRemovesItself) {
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(platform().sleepTimeout, engine::kSleepNeverSleep);
    Step();
    EXPECT_TRUE(ThreadDispatcher::IsInitialized());  // made before the facade's first frame
    LoadScene("MainMenu", [](engine::World& w) {
        w.CreateObject("Second Ads Manager")->AddComponent<AdsManager>();
    });
    // The duplicate is looked up only after a frame, which gives its removal time to take effect.
    Step();
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(world().Find("Second Ads Manager"), nullptr);
    EXPECT_NE(world().Find("Ads Manager"), nullptr);
}

// Without a handler the event is dropped with a log line. With one, the name and value reach the
// log as given, joined by a colon.
TEST_F(AdsManagerTest, AnalyticsEventsGoToTheHandlerUnchanged) {
    engine::LogCapture log;
    ads->UpdateAnalytics("Level_Loaded", "Level_Loaded", "3");
    EXPECT_TRUE(log.Contains("ads: no analytics handler is set; Level_Loaded is not sent"));
    Config().UseFirebase = true;
    ads->firebaseAnalyticsHandler = ads->GetObject().AddComponent<game::FirebaseAnalyticsHandler>();
    // Analytics starts on a service thread, and an event sent before that is done might not be
    // reported as sent.
    ASSERT_TRUE(sdk::ServiceThread::WaitAllIdle(std::chrono::seconds(5)));  // analytics started
    ads->UpdateAnalytics("settings_press", "settings_press", "pressed");
    EXPECT_TRUE(log.Contains("Tavrin firebase event successfully sentsettings_press:pressed"));
}

// Enabling the parent deactivates the listed objects and disabling it activates them again. An
// empty entry in the list is skipped, and the entries after it are still handled.
TEST_F(AdsManagerTest, ANativeAdParentHidesItsObjectsWhileEnabled) {
    engine::Object* a = world().CreateObject("A");
    engine::Object* b = world().CreateObject("B");
    auto* parent =
        world().CreateObject("Native")->AddComponent<MaxAndAdmob::Mediation::NativeAdParent>();
    // Disabled while the list is filled, so that the enabling below is a real change and happens
    // with the list in place.
    parent->SetEnabled(false);
    parent->objectsToDisable = {a, nullptr, b};
    parent->SetEnabled(true);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    parent->SetEnabled(false);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
}

}  // namespace
