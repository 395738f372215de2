#include "content/startup_scene.h"

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/ads/ad_network_admob.h"
#include "game/ads/admob_app_open_handler.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/show_app_open_ad.h"
#include "game/progress/preference_keys.h"
#include "game/startup/conscent_screen.h"
#include "game/startup/data_download_progress.h"
#include "game/startup/send_notification_script.h"
#include "sdk/analytics/simulated_analytics.h"
#include "sdk/consent/simulated_consent.h"
#include "sdk/service_thread.h"
#include "tests/support/fake_admob.h"
#include "tests/support/world_fixture.h"

namespace content {
namespace {

// The game's first scene as the game starts it, on simulated services.
class StartupSceneTest : public testing_support::WorldTest {
  protected:
    void Start() {
        auto service = std::make_unique<sdk::analytics::SimulatedAnalytics>();
        analytics = service.get();
        sdk::analytics::InstallAnalytics(std::move(service));
        sdk::consent::SimulatedConsentSettings consent;
        consent.form = {.choice = sdk::consent::FormChoice::AcceptAll, .afterSeconds = 0.5f};
        sdk::consent::InstallConsent(std::make_unique<sdk::consent::SimulatedConsent>(consent));
        RegisterScenes(world());
        world().LoadSceneImmediately(world().SceneByIndex(0).name);
    }
    // Runs frames until the scene `name` is active; false after `seconds`.
    bool RunUntil(const std::string& name, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (world().ActiveScene().name == name) return true;
            EXPECT_TRUE(sdk::ServiceThread::WaitAllIdle(std::chrono::seconds(5)));
            Step();
        }
        return world().ActiveScene().name == name;
    }
    // Runs frames as a headless run does until the main menu loads; false after `seconds`.
    bool RunUntilMainMenu(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            EXPECT_TRUE(sdk::ServiceThread::WaitAllIdle(std::chrono::seconds(5)));
            Step();
            if (auto* bar = world().FindObjectOfType<game::DataDownloadProgress>())
                lastBar = bar->Shown();
            if (world().ActiveScene().name == "MainMenu") return true;
        }
        return false;
    }
    void Press(const std::string& name) {
        engine::Object* o = world().Find(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<engine::ui::Button>()->Press();
    }
    int Sent(const std::string& event) {
        EXPECT_TRUE(sdk::ServiceThread::WaitAllIdle(std::chrono::seconds(5)));
        int n = 0;
        for (const std::string& line : analytics->Lines())
            n += line.find("\"event\":\"" + event + "\"") != std::string::npos;
        return n;
    }

    sdk::analytics::SimulatedAnalytics* analytics = nullptr;
    float lastBar = 0;
};

TEST_F(StartupSceneTest, TheFirstStartAsksForConsentThenGoesToTheMainMenu) {
    Start();
    EXPECT_EQ(world().ActiveScene().name, kSplashSceneName);
    EXPECT_EQ(world().ActiveScene().buildIndex, 0);
    // No ad before the consent screen: the splash goes on at once.
    ASSERT_TRUE(RunUntil(kStartupSceneName, 0.1f));
    EXPECT_EQ(world().ActiveScene().buildIndex, 1);
    EXPECT_EQ(world().FindObjectOfType<MaxAndAdmob::Mediation::ShowAppOpenAd>(), nullptr);
    Step(2);
    ASSERT_NE(world().FindObjectOfType<game::ConscentScreen>(), nullptr);
    EXPECT_EQ(world().Find("Loading Game Data Panel"), nullptr);
    EXPECT_FALSE(RunUntilMainMenu(3)) << "the consent screen waits for an answer";

    Press("Yes");
    EXPECT_EQ(world().FindObjectOfType<game::ConscentScreen>(), nullptr);
    EXPECT_NE(world().Find("Loading Game Data Panel"), nullptr);
    ASSERT_TRUE(RunUntilMainMenu(10));
    EXPECT_GT(lastBar, 0.8f);
    EXPECT_EQ(Sent("login"), 1);
    EXPECT_EQ(Sent("ConsentForm_Shown"), 1);
    EXPECT_EQ(Sent("ConsentForm_Granted"), 1);
    // What goes on with the game: the facade, the player data and the reminders.
    EXPECT_NE(MaxAndAdmob::Mediation::AdsManager::Instance(), nullptr);
    EXPECT_NE(world().FindObjectOfType<game::SendNotificationScript>(), nullptr);

    RestartWorld();
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(RunUntil(kStartupSceneName, 5));
    Step(2);
    EXPECT_EQ(world().FindObjectOfType<game::ConscentScreen>(), nullptr) << "shown once only";
    ASSERT_TRUE(RunUntilMainMenu(10));
    EXPECT_TRUE(log.Contains("Tavrin consent obtained"));
}

TEST_F(StartupSceneTest, LaterStartsShowTheSplashAppOpenAdThenGoOnToTheStartUpScene) {
    world().Prefs().SetInt(game::prefkeys::kShownConscent, 1);  // an earlier start asked...
    world().DefaultPrefs().SetString(sdk::consent::kPurposeConsentsKey, "11111111111");  // ...
    // and the consent form was answered
    testing_support::FakeAdmob& network = testing_support::FakeAdmob::Install();
    Start();
    auto* splash = world().FindObjectOfType<MaxAndAdmob::Mediation::ShowAppOpenAd>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isAppOpenScene);
    Step();
    // The unit comes from the game's ad settings.
    EXPECT_EQ(network.journal.Count("LoadAppOpenAd ca-app-pub-6530974883137971/4410053286"), 1);
    network.Settle();
    Step();
    auto ad = std::dynamic_pointer_cast<testing_support::FakeAppOpenAd>(
        MaxAndAdmob::Mediation::AppOpenAdManager::Instance().ad);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->shows, 1);
    EXPECT_EQ(world().ActiveScene().name, kSplashSceneName);
    ASSERT_TRUE(RunUntil(kStartupSceneName, 1.5f));
    EXPECT_EQ(world().FindObjectOfType<game::ConscentScreen>(), nullptr);
    EXPECT_TRUE(RunUntilMainMenu(10));
}

// From the second launch on, the facade's first app-open ad is shown as soon as it loads
// in the start-up scene (the first launch ever only marks that it happened).
TEST_F(StartupSceneTest, ALaterLaunchShowsTheFacadesAppOpenAdAsSoonAsItLoads) {
    world().Prefs().SetInt(game::prefkeys::kShowAppOpen, 1);
    Start();
    ASSERT_TRUE(RunUntil(kStartupSceneName, 2));
    Step();
    auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->admob && ads->admob->admobAppOpenHandler);
    EXPECT_TRUE(ads->admob->admobAppOpenHandler->ShowAppOpenOnLoad);
}

// A player who quit on the consent screen, or with the consent form open, got an app-open ad
// at the next start before any consent. The splash shows one only after an answer.
TEST_F(StartupSceneTest, NoSplashAdBeforeConsentWasAnswered) {
    struct Case {
        const char* what;
        bool screenShown;
        const char* purposes;  // nullptr: none stored
        int gdprApplies;       // -1: none stored
        bool ad;
    } cases[] = {
        {"quit on the consent screen", true, nullptr, -1, false},
        {"quit with the form open", true, nullptr, 1, false},
        {"the form answered", true, "0000000000", 1, true},
        {"no consent needed here", true, nullptr, 0, true},
        {"a very first start", false, nullptr, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartWorld();
        world().Prefs().DeleteAll();
        world().DefaultPrefs().DeleteAll();
        if (c.screenShown) world().Prefs().SetInt(game::prefkeys::kShownConscent, 1);
        if (c.purposes)
            world().DefaultPrefs().SetString(sdk::consent::kPurposeConsentsKey, c.purposes);
        if (c.gdprApplies >= 0)
            world().DefaultPrefs().SetInt(sdk::consent::kGdprAppliesKey, c.gdprApplies);
        testing_support::FakeAdmob& network = testing_support::FakeAdmob::Install();
        Start();
        EXPECT_EQ(world().FindObjectOfType<MaxAndAdmob::Mediation::ShowAppOpenAd>() != nullptr,
                  c.ad);
        Step(3);
        EXPECT_EQ(network.journal.Count("LoadAppOpenAd ca-app-pub-6530974883137971/4410053286"),
                  c.ad ? 1 : 0);
        ASSERT_TRUE(RunUntil(kStartupSceneName, 3));
    }
}

}  // namespace
}  // namespace content
