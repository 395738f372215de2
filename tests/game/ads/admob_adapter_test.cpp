#include "game/ads/ad_network_admob.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "game/ads/admob_banner_handler.h"
#include "game/ads/admob_interstitial_handler.h"
#include "game/ads/admob_m_rect_banner_handler.h"
#include "game/gameplay/level_complete_handler.h"
#include "game/progress/constants.h"
#include "game/progress/xml_data.h"
#include "sdk/rate_prompt/rate_prompt.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/menus/menu_test_support.h"

namespace {

using testing_support::FakeInterstitialAd;

// The AdMob adapter and its handlers over the fake network, whose answers reach the
// handlers through the dispatcher one frame after the network gave them.
class AdmobAdapterTest : public testing_support::AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        admob->admobHighBannerID = " banner-high ";  // units are trimmed
        admob->admobMediumBannerID = "banner-medium";
        admob->admobAllPricesBannerID = "banner-all";
        admob->admobHighInterstitialID = "inter-high";
        admob->admobMediumInterstitialID = "inter-medium";
        admob->admobAllPricesInterstitialID = "inter-all";
        admob->admobRectBannerID = "rect";
        admob->AppOpenID = "app-open";
        admob->testDeviceId = "0123456789ABCDEF0123456789ABCDEF";
        Step();  // the dispatcher exists from the facade's first frame
    }
    // The network answers, and the answers reach the handlers.
    void Answer() {
        admobNetwork->Settle();
        Step();
    }
    int Calls(const std::string& call) const { return admobNetwork->journal.Count(call); }
    // The units the network was asked for, in order, by one kind of call.
    std::vector<std::string> Asked(const std::string& kind) const {
        std::vector<std::string> units;
        for (const std::string& call : admobNetwork->journal.Calls())
            if (call.rfind(kind + " ", 0) == 0) {
                const std::string rest = call.substr(kind.size() + 1);
                units.push_back(rest.substr(0, rest.find(' ')));
            }
        return units;
    }
    std::shared_ptr<FakeInterstitialAd> HeldInterstitial() const {
        return std::dynamic_pointer_cast<FakeInterstitialAd>(interstitial->interstitial);
    }
    void StartSdk() {
        admob->Initialize();
        Answer();  // initialised
        Answer();  // the first requests answered
    }
};

TEST_F(AdmobAdapterTest, TheSdkStartsOnlineAndThenAsksForEveryFormatInOrder) {
    platform().reachability = engine::Reachability::NotReachable;
    admob->Initialize();
    Answer();
    EXPECT_TRUE(admobNetwork->journal.Calls().empty()) << "offline, the SDK stays off";

    platform().reachability = engine::Reachability::ReachableViaLocalAreaNetwork;
    Config().BannerAd = 0;
    Config().ShowReactBanner = true;
    admob->Initialize();
    Answer();
    EXPECT_TRUE(admob->isPluginInitialized);
    EXPECT_TRUE(ads->isAdsInitialized);
    const std::vector<std::string> calls = admobNetwork->journal.Calls();
    const std::vector<std::string> start(calls.begin(), calls.begin() + 3);
    EXPECT_EQ(start,
              (std::vector<std::string>{"SetiOSAppPauseOnBackground true",
                                        "SetRaiseAdEventsOnMainThread false", "Initialize"}));
    std::vector<std::string> requested;
    for (const std::string& call : calls)
        for (const char* kind : {"LoadInterstitial", "CreateBannerView banner",
                                 "CreateBannerView rect", "LoadAppOpenAd"})
            if (call.rfind(kind, 0) == 0) requested.push_back(kind);
    EXPECT_EQ(requested, (std::vector<std::string>{"LoadInterstitial", "CreateBannerView banner",
                                                   "CreateBannerView rect", "LoadAppOpenAd"}));

    // Without a banner for AdMob, rectangles and in child-directed mode: interstitials only.
    admobNetwork->journal.Clear();
    Config().BannerAd = 1;
    Config().ShowReactBanner = false;
    ads->isForFamily = true;
    admob->Initialize();
    Answer();
    EXPECT_EQ(Asked("LoadInterstitial").size(), 1u);
    EXPECT_TRUE(Asked("CreateBannerView").empty());
    EXPECT_TRUE(Asked("LoadAppOpenAd").empty());
}

TEST_F(AdmobAdapterTest, RequestsCarryNpaAndTheTestDeviceOnlyWhenPersonalised) {
    ads->personalizedAds = false;
    EXPECT_EQ(admob->CreateAdRequest().extras, (std::map<std::string, std::string>{{"npa", "1"}}));
    ads->personalizedAds = true;
    EXPECT_EQ(admob->CreateAdRequest().extras,
              (std::map<std::string, std::string>{
                  {"npa", "0"}, {"TestDeviceSimulator", "0123456789ABCDEF0123456789ABCDEF"}}));
    interstitial->RequestAdmobInterstitial();
    EXPECT_EQ(Calls("LoadInterstitial inter-high TestDeviceSimulator="
                    "0123456789ABCDEF0123456789ABCDEF npa=0"),
              1);
}

TEST_F(AdmobAdapterTest, TheBannerTypeChoosesTheWidthTheBannerAsksFor) {
    // 1280 pixels at two pixels per dp.
    const std::tuple<int, std::string> cases[] = {
        {0, "-1x50"}, {1, "640x50"}, {2, "320x50"}, {7, "640x50"}, {-3, "640x50"}};
    for (const auto& [type, size] : cases) {
        Config().BannerType = type;
        admobNetwork->journal.Clear();
        banner->ResetBannerValues();
        banner->RequestAdmobBanner();
        EXPECT_EQ(banner->admobBannerType, type);
        EXPECT_EQ(Calls("CreateBannerView banner-high " + size + " at 1"), 1)
            << "BannerType " << type;
    }
    admobNetwork->deviceScale = 3.0f;  // 1280 / 3 = 426.67: truncated
    Config().BannerType = 1;
    banner->ResetBannerValues();
    banner->RequestAdmobBanner();
    EXPECT_EQ(Calls("CreateBannerView banner-high 426x50 at 1"), 1);
}

TEST_F(AdmobAdapterTest, AFailingBannerWalksHighThenMediumThenStopsAndStartsAgainAtHigh) {
    admobNetwork->fill = false;
    banner->RequestAdmobBanner();
    Answer();  // "high" failed: "medium" is asked at once
    Answer();  // "medium" failed: nothing more
    Answer();
    EXPECT_EQ(Asked("CreateBannerView"),
              (std::vector<std::string>{"banner-high", "banner-medium"}));
    EXPECT_FALSE(banner->highBannerCalled);
    EXPECT_FALSE(banner->mediumBannerCalled);
    EXPECT_FALSE(banner->AdmobBannerIsLoaded);

    // The next request (the facade's ShowBanner) starts at the top again, and a load
    // clears the ladder.
    admobNetwork->fill = true;
    admobNetwork->journal.Clear();
    ads->ShowBanner(0);
    Answer();
    EXPECT_EQ(Asked("CreateBannerView"), (std::vector<std::string>{"banner-high"}));
    EXPECT_TRUE(banner->AdmobBannerIsLoaded);
    EXPECT_FALSE(banner->highBannerCalled);
}

TEST_F(AdmobAdapterTest, RequestsWhileTheFirstStillLoadsTakeTheLowerRungs) {
    ads->ShowBanner(0);
    ads->ShowBanner(0);  // the first view is destroyed, "medium" is asked
    ads->ShowBanner(0);  // both rungs taken: "all prices"
    EXPECT_EQ(Asked("CreateBannerView"),
              (std::vector<std::string>{"banner-high", "banner-medium", "banner-all"}));
    EXPECT_EQ(Calls("BannerView.Destroy banner-high"), 1);
    EXPECT_EQ(Calls("BannerView.Destroy banner-medium"), 1);
    Answer();
    // The replaced views' answers change nothing; the last view's load counts.
    EXPECT_TRUE(banner->AdmobBannerIsLoaded);
    EXPECT_EQ(banner->admobBannerID, "banner-all");

    admob->isPluginInitialized = true;
    ads->ShowBanner(0);  // loaded: shown, nothing requested
    EXPECT_EQ(Calls("BannerView.Show banner-all"), 1);
    EXPECT_EQ(Asked("CreateBannerView").size(), 3u);
}

TEST_F(AdmobAdapterTest, AClosedInterstitialIsFollowedByARequestFromHigh) {
    StartSdk();
    auto first = HeldInterstitial();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->adUnitId, "inter-high");
    interstitial->RequestAdmobInterstitial();  // another request takes "medium"
    Answer();
    EXPECT_EQ(HeldInterstitial()->adUnitId, "inter-medium");
    EXPECT_TRUE(first->destroyed) << "the held ad is destroyed when the next is asked for";

    ads->ShowInterstitial(0);
    EXPECT_EQ(HeldInterstitial()->shows, 1);
    admobNetwork->journal.Clear();
    HeldInterstitial()->Close();
    Answer();
    EXPECT_EQ(Asked("LoadInterstitial"), (std::vector<std::string>{"inter-high"}));
    EXPECT_FALSE(interstitial->mediumInterstitialCalled);
}

TEST_F(AdmobAdapterTest, ShowFailuresWalkTheInterstitialLadderThenReset) {
    StartSdk();
    admobNetwork->journal.Clear();
    for (int attempt = 0; attempt < 3; ++attempt) {
        HeldInterstitial()->FailToShow();
        Answer();
    }
    EXPECT_EQ(Asked("LoadInterstitial"), (std::vector<std::string>{"inter-medium", "inter-all"}));
    EXPECT_FALSE(interstitial->highInterstitialCalled) << "every rung tried: the ladder resets";

    // A load failure is only logged: nothing is asked again.
    admobNetwork->fill = false;
    admobNetwork->journal.Clear();
    interstitial->RequestAdmobInterstitial();
    Answer();
    Answer();
    EXPECT_EQ(Asked("LoadInterstitial").size(), 1u);

    // Showing with nothing loaded asks for the next rung instead.
    interstitial->interstitial = nullptr;
    interstitial->ShowAdmobInterstitial();
    EXPECT_EQ(Asked("LoadInterstitial").size(), 2u);
}

TEST_F(AdmobAdapterTest, TestModeAsksForTheSampleUnitsWhateverTheRung) {
    ads->testAds = true;
    Config().ShowReactBanner = true;
    banner->RequestAdmobBanner();
    banner->RequestAdmobBanner();  // the "medium" rung, still the sample unit
    interstitial->RequestAdmobInterstitial();
    rect->RequestAdmobRectBannerAd();
    EXPECT_EQ(Asked("CreateBannerView"),
              (std::vector<std::string>{"ca-app-pub-3940256099942544/6300978111",
                                        "ca-app-pub-3940256099942544/6300978111",
                                        "ca-app-pub-3940256099942544/6300978111"}));
    EXPECT_EQ(Calls("CreateBannerView ca-app-pub-3940256099942544/6300978111 300x250 at 6"), 1);
    EXPECT_EQ(Asked("LoadInterstitial"),
              (std::vector<std::string>{"ca-app-pub-3940256099942544/1033173712"}));
    EXPECT_TRUE(banner->mediumBannerCalled) << "the ladder still moves";
}

TEST_F(AdmobAdapterTest, ARectangleStaysHiddenUntilShownAndComesBackAfterADestroy) {
    Config().ShowReactBanner = true;
    ads->ShowReactBanner();  // nothing loaded: only asks
    // Hidden before it loads, so the network never draws it for a frame on its own.
    const auto calls = admobNetwork->journal.Calls();
    const auto hidden = std::find(calls.begin(), calls.end(), "BannerView.Hide rect");
    ASSERT_NE(hidden, calls.end());
    EXPECT_LT(hidden - calls.begin(),
              std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
                  return c.rfind("BannerView.LoadAd rect", 0) == 0;
              }) - calls.begin());
    Answer();
    EXPECT_TRUE(rect->IsReactBannerLoaded());
    EXPECT_EQ(Calls("BannerView.Hide rect"), 2) << "and again as soon as it loaded";
    EXPECT_EQ(Calls("BannerView.Show rect"), 0);

    ads->ShowReactBanner();
    EXPECT_EQ(Calls("BannerView.Show rect"), 1);
    ads->HideRectBanner();
    EXPECT_EQ(Calls("BannerView.Hide rect"), 3);

    // Closing the advertiser's page brings a fresh rectangle.
    rect->rectBannerView->onAdFullScreenContentClosed.Invoke();
    Answer();
    EXPECT_EQ(Asked("CreateBannerView").size(), 2u);

    // Destroyed while rectangles may not be shown (a level below the ad threshold), the
    // rectangle is asked for again once they may: it is not shown from the destroyed view.
    Answer();
    Config().ShowInterAfterLevel = 5;
    auto* data = world().CreateObject("Player Data")->AddComponent<game::XMLData>();
    data->unlockLevels = 1;
    rect->DestroyRectNativeBannerAndRequestNewOne();
    EXPECT_EQ(Asked("CreateBannerView").size(), 2u);
    data->unlockLevels = 5;
    ads->ShowReactBanner();
    EXPECT_EQ(Asked("CreateBannerView").size(), 3u);
}

TEST_F(AdmobAdapterTest, NoRectangleIsShownOrAskedForWithoutPermission) {
    rect->ShowReactBanner();  // the configuration forbids rectangles
    platform().reachability = engine::Reachability::NotReachable;
    Config().ShowReactBanner = true;
    rect->ShowReactBanner();  // offline
    EXPECT_TRUE(Asked("CreateBannerView").empty());
}

// The level-complete screen after level 2 shows its interstitial and offers the rate
// prompt: the prompt waits until the ad is off the screen (closed, or failed to show), and
// with no ad up it opens at once.
TEST_F(AdmobAdapterTest, TheRatePromptAfterALevelWaitsUntilTheFullScreenAdIsGone) {
    auto counting = std::make_unique<testing_support::CountingRatePrompt>();
    testing_support::CountingRatePrompt* prompt = counting.get();
    sdk::rate_prompt::InstallRatePrompt(std::move(counting));
    game::Constants::currentLevel = 2;
    Config().adsScreenMetaAfterSpecificLevel.OnLevelComplete = 0;
    engine::Object* screen = world().CreateObject("Level Complete");
    screen->SetActive(false);
    auto* complete = screen->AddComponent<game::LevelCompleteHandler>();
    complete->adType = game::AdType::LevelCompleteAd;
    const std::pair<const char*, void (FakeInterstitialAd::*)()> ends[] = {
        {"closed", &FakeInterstitialAd::Close},
        {"failed to show", &FakeInterstitialAd::FailToShow}};
    for (const auto& [how, end] : ends) {
        SCOPED_TRACE(how);
        StartSdk();
        prompt->shown = 0;
        screen->SetActive(true);
        auto ad = HeldInterstitial();
        ASSERT_TRUE(ad);
        ASSERT_EQ(ad->shows, 1);
        EXPECT_TRUE(ads->IsFullScreenAdShowing());
        StepSeconds(3);
        EXPECT_EQ(prompt->shown, 0) << "the prompt opened over the ad";
        ((*ad).*end)();
        Answer();
        Step();
        EXPECT_FALSE(ads->IsFullScreenAdShowing());
        EXPECT_EQ(prompt->shown, 1);
        screen->SetActive(false);
    }
    // No ad to show: the prompt comes with the screen.
    Config().adsScreenMetaAfterSpecificLevel.OnLevelComplete = -1;
    prompt->shown = 0;
    screen->SetActive(true);
    EXPECT_EQ(prompt->shown, 1);
}

}  // namespace
