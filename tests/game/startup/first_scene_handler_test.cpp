/*
 * Follows the first scene from its opening decision to the main menu: the consent screen or the
 * download panel, then the ads metadata fetch, then a delayed scene load once the ads report that
 * they are ready. A stored preference decides whether the consent screen appears, and an answer on
 * it releases the later steps. Build creates the scene's objects and steps once, so each test
 * begins after that decision.
 */
#include "game/startup/first_scene_handler.h"

#include <gtest/gtest.h>

#include "engine/world.h"
#include "game/progress/preference_keys.h"
#include "game/startup/conscent_screen.h"
#include "tests/game/startup/startup_fixture.h"

namespace game {
namespace {

using MaxAndAdmob::Mediation::AdsManager;

// The first scene's own objects beside the ad rig: the consent screen and the download panel
// (both hidden until the handler shows one) and the handler.
class FirstSceneHandlerTest : public testing_support::StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        // The load needs a registered scene to reach; an empty one is enough, as only its name is
        // checked.
        world().RegisterScene("MainMenu", [](engine::World&) {});
        Build();
    }
    void Build() {
        engine::World& w = world();
        screen = w.CreateObject("Consent Screen");
        conscent = screen->AddComponent<ConscentScreen>();
        screen->SetActive(false);
        panel = w.CreateObject("Loading Game Data Panel");
        panel->SetActive(false);
        handler = w.CreateObject("First Scene Handler")->AddComponent<FirstSceneHandler>();
        // The references are filled in after AddComponent and before Step, because the handler
        // uses them in that first step to show one of the two objects.
        handler->conscentObject = screen;
        handler->loadingGameDataPanel = panel;
        conscent->firstSceneHandler = handler;
        Step();
    }
    bool Fetched(const engine::LogCapture& log) const {
        return log.Contains(
            "AdsManager::AdsMetaFetched Got callback onAdsMetaCallback __ AdsMetaFetched");
    }

    engine::Object* screen = nullptr;
    engine::Object* panel = nullptr;
    ConscentScreen* conscent = nullptr;
    FirstSceneHandler* handler = nullptr;
};

TEST_F(FirstSceneHandlerTest, TheConsentScreenComesOnTheFirstStartOnlyThenTheDownload) {
    engine::LogCapture log;
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(world().Prefs().GetInt(prefkeys::kShownConscent, 0), 1) << "stored at once";
    Run(1);
    EXPECT_FALSE(Fetched(log)) << "nothing is fetched while the screen is open";
    AdsManager::onAdsInitializationComplete.Invoke();
    // Three seconds is longer than the roughly two-second wait before the menu load, so staying in
    // Start means the report did not lead to a load, not that the load was still pending.
    Run(3);
    EXPECT_EQ(world().ActiveScene().name, "Start") << "no menu before an answer";

    conscent->NoPress();
    // Declining sets the flag as well: it records that the screen was answered, not that the
    // player agreed.
    EXPECT_TRUE(handler->isConcentPress);
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_TRUE(panel->ActiveSelf());
    Run(0.1f);
    EXPECT_TRUE(Fetched(log));

    // The next start goes straight to the download panel.
    for (engine::Object* o : {screen, panel, &handler->GetObject()}) world().Destroy(o);
    // Without clearing, the fetch line of the first start would satisfy the check below.
    log.Clear();
    Build();
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(handler->isConcentPress);
    Run(0.1f);
    EXPECT_TRUE(Fetched(log));
}

TEST_F(FirstSceneHandlerTest, TwoReportsLoadTheMainMenuOnce) {
    // Answers directly, so that the ads reports are allowed to start the load.
    handler->ConcentPress();
    engine::LogCapture log;
    AdsManager::onAdsInitializationComplete.Invoke();
    Run(0.5f);
    AdsManager::onAdsInitializationComplete.Invoke();
    // Taken after the second report, so the handle refers to the second wait, which began half a
    // second after the first.
    const engine::SequenceHandle second = handler->loadLevelRoutine;
    // At 60 frames a second, 30 + 87 = 117 frames have now passed since the first report, just
    // short of 120, or two seconds. The next 6 frames cross that mark, while the second wait would
    // last until frame 150.
    Run(1.45f);
    EXPECT_EQ(world().ActiveScene().name, "Start");
    Run(0.1f);  // the first wait ends: the load starts and the second wait stops
    EXPECT_FALSE(second.IsRunning());
    Run(3);
    EXPECT_EQ(world().ActiveScene().name, "MainMenu");
    // The three seconds above run well past the end of the second wait, so a second load would
    // have been counted.
    EXPECT_EQ(log.Count("engine: scene 'MainMenu' loaded"), 1);
}

TEST_F(FirstSceneHandlerTest, ThePrivacyPolicyOpensOnlyAsAWebAddress) {
    conscent->privacyPolicyURL = "https://washer-game.example/privacy";
    conscent->PrivacyPolicyCLick();
    conscent->privacyPolicyURL = "file:///etc/passwd";
    conscent->PrivacyPolicyCLick();
    EXPECT_EQ(platform().openedUrls,
              std::vector<std::string>{"https://washer-game.example/privacy"});
}

class FirstSceneWithoutAdsTest : public testing_support::WorldTest {};

TEST_F(FirstSceneWithoutAdsTest, WithoutAnAdManagerTheDownloadPanelStays) {
    // With the screen marked as shown, the handler goes straight to the panel, and no consent
    // screen is needed in this scene.
    world().Prefs().SetInt(prefkeys::kShownConscent, 1);
    world().RegisterScene("MainMenu", [](engine::World&) {});
    engine::Object* panel = nullptr;
    LoadScene("Start", [&](engine::World& w) {
        panel = w.CreateObject("Panel");
        panel->SetActive(false);
        w.CreateObject("Handler")->AddComponent<FirstSceneHandler>()->loadingGameDataPanel = panel;
    });
    StepSeconds(5);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(world().ActiveScene().name, "Start");
}

}  // namespace
}  // namespace game
