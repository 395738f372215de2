/*
 * Runs the ad overlay inside a stepped world and compares the objects it puts on the canvas with
 * what the simulated screen holds. A request goes from the simulated AdMob to the shared
 * AdSimulation, which answers as the world's frames pass; the overlay then builds, shows or
 * removes its objects to match. Input travels the other way, from a pressed button or the back key
 * to the simulation and on to the ad's callbacks. That is why the tests step the world between an
 * action and its check.
 */
#include "sdk/ad_simulation/ad_overlay.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "sdk/admob/simulated_admob.h"
#include "tests/support/world_fixture.h"

namespace {

namespace sim = sdk::ad_simulation;

// The overlay in a world whose clock drives the simulation: one frame is 1/60 s.
class AdOverlayTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // With no latency an answer is due at once, so a step or two is enough to load an ad. The
        // scale of 2 makes one dp two pixels, which the expected rectangles rely on.
        settings.latencySeconds = 0;
        settings.deviceScale = 2;
        simulation = std::make_shared<sim::AdSimulation>(settings);
        network = std::make_unique<sdk::admob::SimulatedAdmob>(simulation);
        LoadScene("Game", [](engine::World&) {});
        overlay = sim::AdOverlay::Open(world(), simulation);
        engine::Input::Attach(world());
    }
    void TearDown() override {
        // The network goes before the world is torn down, so it no longer raises callbacks into a
        // test that is being taken apart.
        network.reset();
        WorldTest::TearDown();
    }
    engine::Object* Named(const std::string& name) const {
        // world() is not const, hence the cast. Objects already destroyed but still listed are
        // passed over, so a null result means that no living object has the name.
        for (engine::Object* o : const_cast<AdOverlayTest*>(this)->world().Objects())
            if (o->Name() == name && o->IsAlive()) return o;
        return nullptr;
    }
    // Loads and shows an interstitial, and leaves it in its count-down. The load callback writes
    // to a local by reference, so the two steps must deliver it before the ad is used. The
    // counters belong to the fixture and add up over several calls.
    std::shared_ptr<sdk::admob::InterstitialAd> ShowInterstitial() {
        std::shared_ptr<sdk::admob::InterstitialAd> ad;
        network->LoadInterstitial("inter", {}, [&](auto loaded, auto) { ad = std::move(loaded); });
        Step(2);
        ad->onAdFullScreenContentClosed.Add([this] { ++closed; });
        ad->onAdClicked.Add([this] { ++clicked; });
        ad->Show();
        Step();
        return ad;
    }
    void PressBack() {
        engine::Input::SetButton(engine::kBackButton, true);
        Step();
        // The release is set without another step, so a test can still ask GetButtonDown about the
        // frame of the press and see whether the ad took it.
        engine::Input::SetButton(engine::kBackButton, false);
    }

    sim::SimulationSettings settings;
    std::shared_ptr<sim::AdSimulation> simulation;
    std::unique_ptr<sdk::admob::SimulatedAdmob> network;
    sim::AdOverlay* overlay = nullptr;
    // Atomic because the ad callbacks that count them may run on the network's own thread while
    // the test reads them.
    std::atomic<int> closed{0}, clicked{0};
};

TEST_F(AdOverlayTest, ABannerIsDrawnWhereTheScreenHoldsItAndOnlyWhileVisible) {
    auto view = network->CreateBannerView("banner-unit", {sdk::admob::AdSize::kFullWidth, 54},
                                          sdk::admob::AdPosition::Top);
    Step();
    EXPECT_FALSE(Named("Ad Banner banner-unit")->ActiveSelf()) << "nothing loaded yet";
    view->LoadAd({});
    Step(2);
    engine::Object* banner = Named("Ad Banner banner-unit");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->ActiveSelf());
    // 54 dp at scale 2 is 108 pixels. The origin is at the bottom left, so a banner at the top of
    // a 720 pixel screen starts at 720 - 108 = 612.
    EXPECT_EQ(banner->GetComponent<engine::ui::RectTransform>()->ScreenRect(),
              (engine::Rect{0, 612, 1280, 108}));
    EXPECT_GT(overlay->GetObject().GetComponent<engine::ui::Canvas>()->sortingOrder, 0);

    view->Hide();
    Step();
    // Hiding switches the object off but keeps it, so the pointer is still good here. It must not
    // be used after Destroy, which removes the object; the last check looks it up by name instead.
    EXPECT_FALSE(banner->ActiveSelf());
    view->Destroy();
    Step(2);
    EXPECT_EQ(Named("Ad Banner banner-unit"), nullptr);
}

TEST_F(AdOverlayTest, TheFullScreenAdClosesByItsButtonOnceTheCountdownEnds) {
    ShowInterstitial();
    engine::Object* close = Named("Ad Close Button");
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->ActiveSelf()) << "during the count-down";
    // A tap on the ad goes to the advertiser.
    Named("Full-Screen Ad")->GetComponent<engine::ui::Button>()->Press();
    Step();
    EXPECT_EQ(clicked, 1);
    // Just over the 5 s count-down, so that rounding in the sum of 1/60 s frames cannot leave the
    // button hidden.
    StepSeconds(5.1f);
    ASSERT_TRUE(close->ActiveSelf());
    close->GetComponent<engine::ui::Button>()->Press();
    Step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(simulation->Screen().FullScreen());
    EXPECT_EQ(Named("Full-Screen Ad"), nullptr);
}

TEST_F(AdOverlayTest, EscapeClosesTheAdOnlyOnceItCanBeClosedAndIsLeftAloneOtherwise) {
    ShowInterstitial();
    PressBack();  // during the count-down: the press is not the ad's
    EXPECT_TRUE(engine::Input::GetButtonDown(engine::kBackButton));
    EXPECT_TRUE(simulation->Screen().FullScreen());
    StepSeconds(5.1f);
    PressBack();
    EXPECT_FALSE(engine::Input::GetButtonDown(engine::kBackButton)) << "taken by the ad";
    // The press has been taken, but the closed callback is counted only after the simulation has
    // run again.
    Step();
    EXPECT_EQ(closed, 1);
    PressBack();  // nothing on screen: the press stays for the game
    EXPECT_TRUE(engine::Input::GetButtonDown(engine::kBackButton));
}

TEST_F(AdOverlayTest, AScreenWithoutAnEventSystemGetsOneWhileAFullScreenAdIsUp) {
    ShowInterstitial();
    // The ad's buttons need an event system to receive presses, and this scene has none, so one is
    // added for as long as the ad is up.
    EXPECT_EQ(world().FindObjectsOfType<engine::ui::EventSystem>().size(), 1u);
    StepSeconds(5.1f);
    simulation->Screen().CloseFullScreen();
    Step(2);
    EXPECT_TRUE(world().FindObjectsOfType<engine::ui::EventSystem>().empty());

    // A scene with its own keeps only its own: presses must not count twice.
    world().CreateObject("Scene Event System")->AddComponent<engine::ui::EventSystem>();
    ShowInterstitial();
    EXPECT_EQ(world().FindObjectsOfType<engine::ui::EventSystem>().size(), 1u);
}

TEST_F(AdOverlayTest, ThePlatformsPauseReachesTheNetworks) {
    std::atomic<int> backgrounds{0};
    network->appStateChanged.Add([&](sdk::admob::AppState state) {
        if (state == sdk::admob::AppState::Background) ++backgrounds;
    });
    // The pause enters through the world, as it would from the platform, and must come out as an
    // app state change of the network. The step lets the network's thread deliver it before the
    // count is read.
    world().NotifyPause(true);
    Step();
    EXPECT_EQ(backgrounds, 1);
}

}  // namespace
