/*
 * Plays app-open ads through their life against a fake network: asked for, loaded, shown, closed,
 * failed and asked for again. Two holders are tested and keep separate ads: the splash flow uses
 * the AppOpenAdManager singleton, the facade keeps its own in appOpen->appOpenAd. A request lands
 * in admobNetwork->journal, Settle delivers the network's answer, and a following frame acts on
 * it, so checks come after both. The splash and retry waits advance by stepping the world.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/log.h"
#include "engine/world.h"
#include "game/ads/admob_app_open_handler.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/app_open_adapter.h"
#include "game/ads/show_app_open_ad.h"
#include "game/dispatch/thread_dispatcher.h"
#include "game/progress/preference_keys.h"
#include "tests/game/ads/ads_fixture.h"

namespace {

using MaxAndAdmob::Mediation::AppOpenAdapter;
using MaxAndAdmob::Mediation::AppOpenAdManager;
using MaxAndAdmob::Mediation::ShowAppOpenAd;
using MaxAndAdmob::Mediation::ThreadDispatcher;
using sdk::admob::AppState;
using testing_support::FakeAppOpenAd;

class AppOpenTest : public testing_support::AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        admob->AppOpenID = "app-open";
        Step();
    }
    void Answer() {
        // One call carries one round: a request made during this Step is answered by the next
        // Answer, which is why tests that follow a close or a start-up call it twice.
        admobNetwork->Settle();
        Step();
    }
    // Gives an empty pointer when the facade holds no ad. The result shares ownership, which lets
    // a test still inspect an ad that the facade has dropped.
    std::shared_ptr<FakeAppOpenAd> Held() const {
        return std::dynamic_pointer_cast<FakeAppOpenAd>(appOpen->appOpenAd);
    }
    int Loads() const {
        int loads = 0;
        for (const std::string& call : admobNetwork->journal.Calls())
            loads += call.rfind("LoadAppOpenAd", 0) == 0;
        return loads;
    }
    // A splash scene (the facade's object survives into it) and the scene it goes on to.
    ShowAppOpenAd* LoadSplash(bool isAppOpenScene = true) {
        // Kept in a member because the scene builder below is registered once but runs on each
        // load; a captured parameter would freeze the first caller's choice.
        splashRunsAppOpen_ = isAppOpenScene;
        if (!world().SceneByName("Splash").IsValid()) {
            world().RegisterScene(ShowAppOpenAd::kNextScene, [](engine::World&) {});
            world().RegisterScene("Splash", [this](engine::World& w) {
                auto* splash = w.CreateObject("Splash")->AddComponent<ShowAppOpenAd>();
                splash->isAppOpenScene = splashRunsAppOpen_;
                // The tests look for "LoadAppOpenAd splash-unit" in the journal, so the padding
                // has to be trimmed on the way to the request.
                splash->AppOpenID = " splash-unit ";
            });
        }
        world().LoadSceneImmediately("Splash");
        return world().FindObjectOfType<ShowAppOpenAd>();
    }

  private:
    bool splashRunsAppOpen_ = true;
};

TEST_F(AppOpenTest, AnAdIsAvailableForJustUnderFourHours) {
    using namespace std::chrono_literals;
    AppOpenAdManager& manager = AppOpenAdManager::Instance();
    EXPECT_FALSE(manager.IsAdAvailable()) << "nothing held";
    manager.ad = admobNetwork->MakeAppOpenAd("unit");
    const auto now = std::chrono::system_clock::now();
    manager.loadTime = now - (3h + 59min);
    EXPECT_TRUE(manager.IsAdAvailable());
    // now was read a moment ago, so the age is four hours or a hair more, which is already too
    // old.
    manager.loadTime = now - 4h;
    EXPECT_FALSE(manager.IsAdAvailable());
}

TEST_F(AppOpenTest, TheSplashGoesOnToTheLoadingSceneASecondAfterTheAnswerWithOrWithoutAnAd) {
    for (const bool fills : {true, false}) {
        SCOPED_TRACE(fills ? "filled" : "not filled");
        // Set before the splash asks, since the fake fixes the outcome when the load is requested
        // and not when it is answered.
        admobNetwork->fill = fills;
        admobNetwork->journal.Clear();
        LoadSplash();
        Step();  // the splash's first frame asks
        EXPECT_EQ(admobNetwork->journal.Count("LoadAppOpenAd splash-unit"), 1);
        Answer();
        AppOpenAdManager& manager = AppOpenAdManager::Instance();
        ASSERT_EQ(manager.ad != nullptr, fills);
        if (fills) {
            auto ad = std::dynamic_pointer_cast<FakeAppOpenAd>(manager.ad);
            EXPECT_EQ(ad->shows, 1) << "shown as soon as it loaded";
        }
        // The pause runs from the answer: 0.9 s in, the splash is still up; 0.2 s more makes 1.1
        // s, past the one-second mark.
        StepSeconds(0.9f);
        EXPECT_EQ(world().ActiveScene().name, "Splash");
        StepSeconds(0.2f);
        Step(3);  // the asynchronous load completes
        EXPECT_EQ(world().ActiveScene().name, ShowAppOpenAd::kNextScene);
        // The manager outlives the scene, so an ad left from the filled pass could spoil the null
        // check of the unfilled one.
        manager.ad = nullptr;
    }
}

// A network that never answers (latency of a minute) no longer holds the title screen.
TEST_F(AppOpenTest, TheSplashGoesOnAfterFiveSecondsWithoutAnAnswer) {
    engine::LogCapture log;
    admobNetwork->silent = true;
    LoadSplash();
    Step();
    EXPECT_EQ(admobNetwork->journal.Count("LoadAppOpenAd splash-unit"), 1);
    StepSeconds(4.9f);
    EXPECT_EQ(world().ActiveScene().name, "Splash");
    StepSeconds(0.2f);
    Step(3);
    EXPECT_EQ(world().ActiveScene().name, ShowAppOpenAd::kNextScene);
    EXPECT_TRUE(log.Contains(
        "ads: the app-open ad did not answer within 5 s; the splash goes on without it"));
    admobNetwork->AnswerHeld();  // the late answer shows nothing over the next scene
    Step();
    // The late ad is still stored in the manager; what the timeout takes away is the showing.
    auto late = std::dynamic_pointer_cast<FakeAppOpenAd>(AppOpenAdManager::Instance().ad);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->shows, 0);
}

TEST_F(AppOpenTest, AClosedSplashAdIsDroppedAndTheNextOneLoaded) {
    LoadSplash();
    Step();
    Answer();
    AppOpenAdManager& manager = AppOpenAdManager::Instance();
    auto ad = std::dynamic_pointer_cast<FakeAppOpenAd>(manager.ad);
    ASSERT_TRUE(ad);
    Answer();  // opened
    EXPECT_TRUE(manager.isShowingAd);
    admobNetwork->journal.Clear();
    // With fill off the reload cannot bring a new ad, so an unavailable ad below means that the
    // closed one was dropped.
    admobNetwork->fill = false;
    ad->Close();
    Answer();
    EXPECT_FALSE(manager.isShowingAd);
    EXPECT_FALSE(manager.IsAdAvailable()) << "until the next load answers";
    EXPECT_EQ(admobNetwork->journal.Count("LoadAppOpenAd splash-unit"), 1);
}

TEST_F(AppOpenTest, SplashForegroundsAlternateNoneShownThenShown) {
    ShowAppOpenAd* splash = LoadSplash(false);  // only the foreground toggle
    Step();
    AppOpenAdManager& manager = AppOpenAdManager::Instance();
    auto ad = admobNetwork->MakeAppOpenAd("unit");
    manager.ad = ad;
    manager.loadTime = std::chrono::system_clock::now();
    std::vector<int> shows;
    // Foreground notices 1 and 3 show nothing, 2 and 4 show the ad, so the running total goes 0,
    // 1, 1, 2.
    for (int notice = 0; notice < 4; ++notice) {
        admobNetwork->NotifyAppState(AppState::Background);  // never shows
        admobNetwork->NotifyAppState(AppState::Foreground);
        Answer();
        shows.push_back(ad->shows);
    }
    EXPECT_EQ(shows, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_TRUE(splash->isShow);
    splash->SetEnabled(false);  // no longer listening
    // Two notices, because a single one could fall on the silent half of the alternation; a
    // component still listening would show once and bring the count to 3.
    admobNetwork->NotifyAppState(AppState::Foreground);
    admobNetwork->NotifyAppState(AppState::Foreground);
    Answer();
    EXPECT_EQ(ad->shows, 2);
}

TEST_F(AppOpenTest, TheAutoShowStartsFromTheSecondLaunch) {
    auto* adapter = world().CreateObject("Adapter")->AddComponent<AppOpenAdapter>();
    Step();
    EXPECT_TRUE(world().Prefs().HasKey(game::prefkeys::kShowAppOpen));
    EXPECT_EQ(world().Prefs().GetInt(game::prefkeys::kShowAppOpen), 1);
    EXPECT_FALSE(appOpen->ShowAppOpenOnLoad) << "first launch ever";
    // The frame after Destroy lets the first adapter go before the second starts; the key it wrote
    // stays in Prefs and is what marks a later launch.
    world().Destroy(adapter);
    Step();

    world().CreateObject("Adapter")->AddComponent<AppOpenAdapter>();
    Step();
    EXPECT_TRUE(appOpen->ShowAppOpenOnLoad) << "the key was there";

    // The next ad that loads is shown at once, and only that one.
    admob->isPluginInitialized = true;
    appOpen->RequestAppOpenAd();
    Answer();
    ASSERT_TRUE(Held());
    EXPECT_EQ(Held()->shows, 1);
    EXPECT_FALSE(appOpen->ShowAppOpenOnLoad);
}

TEST_F(AppOpenTest, TheFacadeAdIsAskedForOnceWhileLoadingAndAgainAfterAGrowingWaitAfterAFailure) {
    admob->isPluginInitialized = true;
    appOpen->ShowAppOpen();  // nothing held, nothing loading: asks
    appOpen->ShowAppOpen();  // loading: asks nothing more
    EXPECT_EQ(Loads(), 1);
    EXPECT_TRUE(appOpen->LoadingAppOpen);

    admobNetwork->fill = false;
    Answer();  // filled (asked before the change)
    appOpen->ShowAppOpen();
    EXPECT_EQ(Held()->shows, 1);
    Answer();  // opened: a second attempt while on screen does nothing
    EXPECT_TRUE(appOpen->m_IsShowingAppOpenAd);
    appOpen->ShowAppOpen();
    EXPECT_EQ(Held()->shows, 1);

    admobNetwork->journal.Clear();
    Held()->Close();
    Answer();  // closed: destroyed and asked again, which fails
    EXPECT_FALSE(appOpen->appOpenAd);
    Answer();
    EXPECT_EQ(Loads(), 1);
    // Asked again after 2 s, then 4 s, ... up to 64 s, never every frame; a show asked for
    // meanwhile does not jump the wait.
    const double failedAt = world().GetTime().time;
    std::vector<double> asked;
    int seen = Loads();
    // The seven waits add up to 2+4+8+16+32+64+64 = 190 s. The cap of 60 * 200 frames is 200 s at
    // 60 frames a second: enough for them, yet an end if a retry never comes.
    for (int frame = 0; frame < 60 * 200 && asked.size() < 7; ++frame) {
        if (frame % 60 == 30) appOpen->ShowAppOpen();
        Step();
        // Settled after the frame, so a failure is handled one frame later and the wait runs
        // slightly long; the 0.1 s tolerance below absorbs it.
        admobNetwork->Settle();
        if (Loads() > seen) {
            seen = Loads();
            asked.push_back(world().GetTime().time);
        }
    }
    ASSERT_EQ(asked.size(), 7u);
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < asked.size(); ++i)
        EXPECT_NEAR(asked[i] - (i ? asked[i - 1] : failedAt), waits[i], 0.1) << "load " << i + 1;
    admobNetwork->fill = true;
    // The seventh retry failed as well, so another 64 s wait follows; just past it the eighth goes
    // out and fills.
    StepSeconds(64.1f);
    Answer();
    ASSERT_TRUE(Held());  // loaded: the next failure waits 2 s again
    EXPECT_FALSE(appOpen->LoadingAppOpen);

    appOpen->admob->isPluginInitialized = false;  // the SDK never started
    admobNetwork->journal.Clear();
    appOpen->ShowAppOpen();
    EXPECT_EQ(Loads(), 0);
}

TEST_F(AppOpenTest, AFacadeAdThatCanNoLongerShowIsReplacedAfterItsFailure) {
    admob->isPluginInitialized = true;
    appOpen->RequestAppOpenAd();
    Answer();
    auto held = Held();
    held->FailToShow();  // a passing failure: the ad stays for the next attempt
    Answer();
    EXPECT_EQ(Held(), held);

    // ready is what separates the two failures: the same FailToShow now ends in a destroyed ad and
    // one new load.
    held->ready = false;  // expired
    admobNetwork->journal.Clear();
    held->FailToShow();
    Answer();
    EXPECT_TRUE(held->destroyed);
    EXPECT_EQ(Loads(), 1);
}

TEST_F(AppOpenTest, AResumeReachesTheFacadeThroughTheNotifierOnlyOnForeground) {
    admob->isPluginInitialized = true;
    admob->Initialize();
    Answer();  // started: the app-open ad is asked for and held
    Answer();
    ASSERT_TRUE(Held());
    StepSeconds(1.0f);
    admobNetwork->NotifyAppState(AppState::Background);
    Answer();
    EXPECT_EQ(Held()->shows, 0);
    admobNetwork->NotifyAppState(AppState::Foreground);
    Answer();
    EXPECT_EQ(Held()->shows, 1);
}

}  // namespace
