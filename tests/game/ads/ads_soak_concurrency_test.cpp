// Ten thousand ad cycles across both simulated networks: each ad is loaded (failed loads
// retried), shown, closed on the overlay and reloaded, every answer crossing from a network's
// thread to the main thread. A lost callback stalls its cycle; the counts below must match.
#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "engine/time.h"
#include "game/dispatch/thread_dispatcher.h"
#include "sdk/ad_simulation/ad_overlay.h"
#include "sdk/admob/simulated_admob.h"
#include "sdk/max/simulated_max.h"
#include "tests/game/ads/ads_fixture.h"

namespace {

namespace sim = sdk::ad_simulation;
using MaxAndAdmob::Mediation::RewardType;

constexpr int kCycles = 10000;
// The longest retry is 64 s of game time, eight frames here: a cycle may wait out over a
// hundred failed loads in a row (at 40 % each, never seen) before it counts as stalled.
constexpr int kFramesPerCycle = 1000;

class AdsSoakTest : public testing_support::AdsTest {
  protected:
    engine::WorldOptions Options() const override { return {.fixedStep = 0.25f}; }

    void SetUp() override {
        AdsTest::SetUp();
        sim::SimulationSettings settings;
        settings.latencySeconds = 0;
        for (double& seconds : settings.countdownSeconds) seconds = 0;
        settings.fill = {.kind = sim::FillPolicy::Kind::Random, .fillRate = 0.6, .seed = 11};
        simulation = std::make_shared<sim::AdSimulation>(settings);
        // The fixture's fakes make way for the simulated networks.
        sdk::admob::InstallAdmob(std::make_unique<sdk::admob::SimulatedAdmob>(simulation));
        sdk::max::InstallMax(std::make_unique<sdk::max::SimulatedMax>(simulation));
        sim::AdOverlay::Open(world(), simulation);
        admob->admobHighInterstitialID = "inter-high";
        admob->admobMediumInterstitialID = "inter-medium";
        admob->admobAllPricesInterstitialID = "inter-all";
        admob->AppOpenID = "app-open";
        applovin->maxAppId = "soak-sdk-key";  // MAX without a key serves nothing
        engine::Time::SetTimeScale(32);       // MAX's retries wait on game time: 8 s a frame
        Step();
        admob->Initialize();
        applovin->Initialize();
        Step(3);
    }

    sim::AdScreen& Screen() { return simulation->Screen(); }
    std::shared_ptr<sim::AdSimulation> simulation;
};

TEST_F(AdsSoakTest, TenThousandCyclesLoseNoCallback) {
    engine::Log::SetStderrEnabled(false);
    engine::LogCapture log;
    int rewards = 0;
    AdsManager::rewardedVideoCallBack.Add([&](auto...) { ++rewards; });
    int admobShown = 0, maxShown = 0, rewardedShown = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        const int kind = cycle % 3;  // AdMob interstitial, MAX interstitial, MAX rewarded
        auto ready = [&] {
            switch (kind) {
                case 0:
                    return interstitial->IsAdmobInterstitialAdReady();
                case 1:
                    return applovin->IsMaxInterstitialAdReady();
                default:
                    return applovin->IsRewardedVideoReady();
            }
        };
        int frames = 0;
        while (!ready()) {
            // A failed AdMob load is never retried by itself: asking to show asks again.
            if (kind == 0) interstitial->ShowAdmobInterstitial();
            Step();
            ASSERT_LT(++frames, kFramesPerCycle) << "cycle " << cycle << " never got an ad";
        }
        if (kind == 0) {
            ads->ShowInterstitial(0);
            ++admobShown;
        } else if (kind == 1) {
            ads->ShowInterstitial(1);
            ++maxShown;
        } else {
            ads->ShowRewardedVideo(RewardType::Cash, 100);
            ++rewardedShown;
        }
        ASSERT_TRUE(Screen().FullScreen()) << "cycle " << cycle << " showed nothing";
        Step();
        ASSERT_TRUE(Screen().CloseFullScreen()) << "cycle " << cycle;
        Step(2);  // closed, and the network's answer handed to the adapter
    }
    Step(4);
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(log.Count("Tavrin admob interstitial closed"), admobShown);
    EXPECT_EQ(log.Count("Tavrin Max interstitial Hidden Event"), maxShown);
    EXPECT_EQ(rewards, rewardedShown);
    EXPECT_EQ(log.Count("Tavrin Max Rewarded ad completed event"), rewardedShown);
    EXPECT_GT(log.Count("Tavrin Max interstitial failed to load"), 100) << "failures were retried";
    EXPECT_GT(log.Count("Tavrin interstitial ad failed to load an ad with error : "), 100);
    EXPECT_TRUE(MaxAndAdmob::Mediation::ThreadDispatcher::IsQueueEmpty());
}

}  // namespace
