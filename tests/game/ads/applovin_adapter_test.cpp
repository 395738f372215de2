/*
 * Runs the MAX adapter against a fake SDK and reads back, from maxNetwork->journal, the calls it
 * made and their order. Requests go out from Initialize, HasBanner or ShowRewardedVideo; the
 * fake's answers are let out by Settle, or an event is invoked by hand, and the next frame handles
 * them. Starting up and loading are separate rounds, so a test that needs filled ads answers once
 * more after StartSdk. Journal counts are cumulative, which is why tests clear it before the part
 * they measure.
 */
#include "game/ads/ad_network_applovin.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/game/ads/ads_fixture.h"

namespace {

using MaxAndAdmob::Mediation::AdNetworkApplovin;
using MaxAndAdmob::Mediation::RewardedVideoResult;
using MaxAndAdmob::Mediation::RewardType;

// The MAX adapter over the fake network; answers reach it through the dispatcher.
class ApplovinAdapterTest : public testing_support::AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Padded with spaces, while the start-up test expects "SetSdkKey sdk-key": the key reaches
        // the SDK trimmed.
        applovin->maxAppId = " sdk-key ";
        Step();
    }
    void Answer() {
        maxNetwork->Settle();
        Step();
    }
    void StartSdk() {
        applovin->Initialize();
        Answer();
    }
    int Calls(const std::string& call) const { return maxNetwork->journal.Count(call); }
    // The calls that begin with `prefix`, in order.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& call : maxNetwork->journal.Calls())
            if (call.rfind(prefix, 0) == 0) out.push_back(call);
        return out;
    }
};

TEST_F(ApplovinAdapterTest, TheSdkStartsWithTheConsentFlagsAndThenLoadsEachFormat) {
    // Offline the SDK starts, but nobody hears it finish: the adapter stays off, even in
    // test mode (no debugger either).
    ads->testAds = true;
    platform().reachability = engine::Reachability::NotReachable;
    StartSdk();
    EXPECT_EQ(Calls("InitializeSdk"), 1);
    EXPECT_EQ(Calls("ShowMediationDebugger"), 0);
    EXPECT_FALSE(applovin->isPluginInitialized);

    maxNetwork->journal.Clear();
    platform().reachability = engine::Reachability::ReachableViaLocalAreaNetwork;
    ads->personalizedAds = true;
    ads->isForFamily = true;
    Config().BannerAd = 1;
    StartSdk();
    const std::vector<std::string> calls = maxNetwork->journal.Calls();
    ASSERT_GE(calls.size(), 5u);
    // Order matters: the age and consent flags and the key are in place before InitializeSdk. The
    // loads come later and are checked by count.
    EXPECT_EQ(
        std::vector<std::string>(calls.begin(), calls.begin() + 5),
        (std::vector<std::string>{"ShowMediationDebugger", "SetIsAgeRestrictedUser true",
                                  "SetHasUserConsent true", "SetSdkKey sdk-key", "InitializeSdk"}));
    EXPECT_TRUE(applovin->isPluginInitialized);
    EXPECT_TRUE(ads->isAdsInitialized);
    EXPECT_EQ(Calls("CreateBanner max-banner at 7"), 2);
    EXPECT_EQ(Calls("LoadInterstitial max-inter"), 1);
    EXPECT_EQ(Calls("LoadRewardedAd max-rewarded"), 1);
}

TEST_F(ApplovinAdapterTest, TheBannerIsMadeTwiceAndKeepsBlack) {
    applovin->bannerColor = {0.2f, 0.4f, 0.6f, 1};
    applovin->isPluginInitialized = true;
    // The call returns false and yet creates the banner, since nothing has loaded so far.
    // bannerColor is sent after the first creation, but the black set at the end is the colour
    // that stays.
    EXPECT_FALSE(applovin->HasBanner());
    EXPECT_EQ(
        maxNetwork->journal.Calls(),
        (std::vector<std::string>{
            "CreateBanner max-banner at 7", "SetBannerBackgroundColor max-banner 0.2,0.4,0.6,1",
            "CreateBanner max-banner at 7", "StartBannerAutoRefresh max-banner",
            "SetBannerExtraParameter max-banner adaptive_banner=true",
            "SetBannerBackgroundColor max-banner 0,0,0,1"}));
}

TEST_F(ApplovinAdapterTest, OnlyALandscapeScreenWithBannerType1SetsTheBannerWidth) {
    using engine::ScreenOrientation;
    const std::tuple<ScreenOrientation, int, bool> cases[] = {
        {ScreenOrientation::LandscapeLeft, 1, true},
        {ScreenOrientation::LandscapeRight, 1, true},
        {ScreenOrientation::Portrait, 1, false},
        {ScreenOrientation::LandscapeLeft, 0, false},
        {ScreenOrientation::LandscapeLeft, 2, false}};
    applovin->isPluginInitialized = true;
    for (const auto& [orientation, type, widthSet] : cases) {
        maxNetwork->journal.Clear();
        platform().orientation = orientation;
        Config().BannerType = type;
        // HasBanner creates a banner only if there is none, so without this the second and later
        // cases would keep the first banner and send no width.
        applovin->DestroyBanner();
        applovin->HasBanner();
        EXPECT_EQ(Calls("SetBannerWidth max-banner 320"), widthSet ? 1 : 0)
            << "orientation " << static_cast<int>(orientation) << ", BannerType " << type;
    }
}

TEST_F(ApplovinAdapterTest, HasBannerCreatesTheBannerOnlyOnceTheSdkHasStarted) {
    EXPECT_FALSE(applovin->HasBanner());
    EXPECT_TRUE(CallsStartingWith("CreateBanner").empty()) << "before the SDK started";
    StartSdk();                           // BannerAd is not 1: no banner yet
    EXPECT_FALSE(applovin->HasBanner());  // the first call creates it
    EXPECT_EQ(CallsStartingWith("CreateBanner").size(), 2u);
    EXPECT_FALSE(applovin->isBannerLoaded);
    Answer();  // loaded and shown
    EXPECT_TRUE(applovin->HasBanner());
    EXPECT_EQ(CallsStartingWith("CreateBanner").size(), 2u) << "created once";
    EXPECT_EQ(Calls("ShowBanner max-banner"), 1);

    // Hidden, the banner shows again on its next refresh.
    ads->HideBanner();
    EXPECT_EQ(Calls("HideBanner max-banner"), 1);
    maxNetwork->bannerEvents.onAdLoaded.Invoke("max-banner", {});
    Step();
    EXPECT_EQ(Calls("ShowBanner max-banner"), 2);

    // A failed refresh marks it unloaded and asks for nothing; the SDK goes on refreshing.
    maxNetwork->journal.Clear();
    maxNetwork->bannerEvents.onAdLoadFailed.Invoke("max-banner", {});
    Step();
    EXPECT_FALSE(applovin->HasBanner());
    EXPECT_TRUE(maxNetwork->journal.Calls().empty());
}

TEST_F(ApplovinAdapterTest, FailedLoadsRetryAfterDelaysThatGrowAndNeverShrink) {
    // The delay is 2 to the power of the failure count, with the count capped at 6: 3 gives 8 s, 6
    // gives 64 s, and INT32_MAX still gives 64 s instead of overflowing.
    const std::tuple<int, float> table[] = {{1, 2},  {2, 4},  {3, 8},    {4, 16},
                                            {5, 32}, {6, 64}, {100, 64}, {INT32_MAX, 64}};
    for (const auto& [failures, seconds] : table)
        EXPECT_EQ(AdNetworkApplovin::RetryDelay(failures), seconds) << failures << " failures";

    StartSdk();
    Answer();  // the first loads fill
    // Each failure waits by the count so far, and the retried load fills: the count still
    // only grows.
    auto retryAfter = [&](float expected) {
        // The failure is raised by hand even though an ad had filled. The journal is cleared after
        // the frame that handles it, then the retry is probed 0.1 s before and 0.1 s after its due
        // time.
        maxNetwork->interstitialEvents.onAdLoadFailed.Invoke("max-inter", {});
        Step();
        maxNetwork->journal.Clear();
        StepSeconds(expected - 0.1f);
        EXPECT_EQ(Calls("LoadInterstitial max-inter"), 0) << "too early for " << expected;
        StepSeconds(0.2f);
        EXPECT_EQ(Calls("LoadInterstitial max-inter"), 1) << "due after " << expected;
        // Filling the retried load is what shows that a success leaves the count alone; a reset
        // would make the next wait 2 s again.
        Answer();
    };
    for (float expected : {2.0f, 4.0f, 8.0f}) retryAfter(expected);
    EXPECT_EQ(applovin->interAttempt, 3);
    retryAfter(16.0f);  // the fourth failure
    retryAfter(32.0f);
    retryAfter(64.0f);  // the sixth
    retryAfter(64.0f);  // and every later one
    // Three failures in the loop and four after it make 7, so the count itself goes past 6 while
    // the delay stays at 64 s.
    EXPECT_EQ(applovin->interAttempt, 7);
    EXPECT_EQ(applovin->rewardAttempt, 0) << "each format counts its own";
}

TEST_F(ApplovinAdapterTest, ARewardedVideoWithNothingLoadedIsOnlyAskedFor) {
    int paid = 0;
    AdsManager::rewardedVideoCallBack.Add([&](RewardType, RewardedVideoResult, int) { ++paid; });
    // Set before the SDK starts, so the first rewarded load fails too. That failure is still
    // outstanding when the video is asked for, and the single Answer below delivers both, hence
    // the 2.
    maxNetwork->fill = false;
    StartSdk();
    maxNetwork->journal.Clear();
    ads->ShowRewardedVideo(RewardType::Cash, 100);
    EXPECT_EQ(Calls("LoadRewardedAd max-rewarded"), 1);
    EXPECT_EQ(Calls("ShowRewardedAd max-rewarded"), 0);
    Answer();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(applovin->rewardAttempt, 2) << "the first load and this one failed";
}

TEST_F(ApplovinAdapterTest, AnEarnedRewardPaysOnceAndLoadsTheNextVideo) {
    std::vector<std::tuple<RewardType, RewardedVideoResult, int>> paid;
    AdsManager::rewardedVideoCallBack.Add(
        [&](RewardType t, RewardedVideoResult r, int v) { paid.emplace_back(t, r, v); });
    StartSdk();
    Answer();  // the first video is ready
    // Starts from Closed, so the Completed in the payout must have been set by the reward.
    ads->rewardedVideoResult = RewardedVideoResult::Closed;
    maxNetwork->journal.Clear();
    ads->ShowRewardedVideo(RewardType::Coin, 50);
    Answer();  // displayed, paid out, hidden
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0], std::make_tuple(RewardType::Coin, RewardedVideoResult::Completed, 50));
    // The reward and the hidden event each ask for the next video.
    EXPECT_EQ(Calls("LoadRewardedAd max-rewarded"), 2);

    // Closed before the reward: nothing is paid, the next video is asked for.
    maxNetwork->rewardOnShow = false;
    // Loads the video asked for after the first one; without it the second show would have nothing
    // to play and would only send a request.
    Answer();
    maxNetwork->journal.Clear();
    ads->ShowRewardedVideo(RewardType::Coin, 50);
    Answer();
    EXPECT_EQ(paid.size(), 1u);
    // One load and not two: with no reward, the hidden event is the one thing left that asks.
    EXPECT_EQ(Calls("LoadRewardedAd max-rewarded"), 1);
}

}  // namespace
