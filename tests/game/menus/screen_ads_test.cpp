// What the screens ask of the ad facade as they open, close and navigate: the interstitial
// of their slot, and the medium rectangle only where the slot and the configuration allow.
#include <gtest/gtest.h>

#include <memory>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "game/gameplay/level_complete_handler.h"
#include "game/gameplay/pause_ui_handler.h"
#include "game/menus/dialogue_box.h"
#include "game/menus/exit_panel_handler.h"
#include "game/menus/loading_panel_handler.h"
#include "game/menus/settings_handler.h"
#include "game/progress/constants.h"
#include "tests/game/menus/screen_ads_fixture.h"

namespace {

using engine::Object;
using game::AdType;

// The base fixture leaves every slot at -1, served by nobody, and this one makes the AdMob
// interstitial ready. A test therefore sees a show only after giving a slot to that ad by setting
// it to 0. `ad->shows` counts the interstitials, and `ads->RectBannerStatus` tells whether the
// rectangle is wanted on screen.
class ScreenAdsTest : public testing_support::ScreenAdsFixture {
  protected:
    void SetUp() override {
        // The base has to run first, since it creates `ad`.
        ScreenAdsFixture::SetUp();
        ad->ready = true;
    }
};

TEST_F(ScreenAdsTest, AnInLevelScreenShowsItsSlotsInterstitialAndItsRectangleWhereAllowed) {
    // `showRectBanner` is the screen's own permission, `flag` the configuration's, and `rect`
    // whether the rectangle should appear. Both permissions are needed, and the slot must be one
    // that has a configuration flag: the main menu slot has none among the three set below, so it
    // gets no rectangle even with both true.
    struct Case {
        AdType slot;
        bool showRectBanner, flag, rect;
    } cases[] = {
        {AdType::LevelCompleteAd, true, true, true},
        {AdType::LevelCompleteAd, true, false, false},
        {AdType::LevelCompleteAd, false, true, false},
        {AdType::PausePanelAd, true, true, true},
        {AdType::LevelFailAd, true, true, true},
        {AdType::MainMenuAd, true, true, false},
    };
    Config().adsScreenMetaAfterSpecificLevel.OnLevelComplete = 0;
    Config().adsScreenMetaAfterSpecificLevel.OnPausePress = 0;
    Config().adsScreenMetaAfterSpecificLevel.OnLevelFail = 0;
    Config().adsScreenMetaAfterSpecificLevel.OnMainMenuScreen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << static_cast<int>(c.slot) << ", screen may "
                                        << c.showRectBanner << ", configuration " << c.flag);
        // All three flags get the same value, so the outcome depends on the case and not on which
        // flag the slot reads.
        Config().CanShowRectBanenrOnLevelComplete = Config().CanShowRectBannerOnPause =
            Config().CanShowRectBannerOnLevelFail = c.flag;
        // One screen class serves for all the slots, because the slot comes from `adType` and not
        // from the class. It is created closed so that its fields are set before opening reads
        // them.
        auto* screen = Closed<game::PauseUiHandler>("Screen");
        screen->adType = c.slot;
        screen->showRectBanner = c.showRectBanner;
        // The count runs on through all the cases, so each one compares with its own starting
        // value.
        const int shows = ad->shows;
        screen->GetObject().SetActive(true);
        EXPECT_EQ(ad->shows, shows + 1);
        EXPECT_EQ(ads->RectBannerStatus, c.rect);
        // Forced on, whatever opening did, so that closing has something to hide. A screen without
        // permission must leave it on, because the rectangle may belong to another screen.
        ads->RectBannerStatus = true;
        screen->GetObject().SetActive(false);
        EXPECT_EQ(ads->RectBannerStatus, !c.showRectBanner);  // hidden only by a screen that may
        ads->RectBannerStatus = false;
    }
}

// A screen set to destroy its rectangle on closing asks for a new one, so the next screen
// that shows a rectangle has one loaded.
TEST_F(ScreenAdsTest, ClosingAScreenThatDestroysItsRectangleAsksForANewOne) {
    Config().CanShowRectBannerOnPause = true;
    auto* screen = Closed<game::PauseUiHandler>("Pause");
    screen->adType = AdType::PausePanelAd;
    screen->showRectBanner = true;
    screen->destroyRectBannerOnDisable = true;
    // Counts the journal entries that begin with "CreateBannerView"; rfind with position 0 matches
    // only at the start of the text.
    const auto asked = [this] {
        int views = 0;
        for (const std::string& call : admobNetwork->journal.Calls())
            views += call.rfind("CreateBannerView", 0) == 0 ? 1 : 0;
        return views;
    };
    screen->GetObject().SetActive(true);
    EXPECT_EQ(asked(), 1);
    // Lets the first request finish, so that closing has a loaded rectangle to destroy.
    admobNetwork->Settle();
    Step();
    // Taken just before closing, so that only a destruction caused by closing can raise the count.
    const int destroyed =
        admobNetwork->journal.Count("BannerView.Destroy " + admob->admobRectBannerID);
    screen->GetObject().SetActive(false);
    EXPECT_GT(admobNetwork->journal.Count("BannerView.Destroy " + admob->admobRectBannerID),
              destroyed);
    // The second request only loads a rectangle for later; the status below stays false because
    // nothing is to be shown yet.
    EXPECT_EQ(asked(), 2);
    EXPECT_FALSE(ads->RectBannerStatus);
}

TEST_F(ScreenAdsTest, NavigationButtonsUseTheButtonSlotAndNoAdMeansNone) {
    // The current level is static and outlives a test, so a test that depends on it sets its own.
    game::Constants::currentLevel = 4;
    auto* screen = Closed<game::LevelCompleteHandler>("Level Complete");
    screen->adType = AdType::LevelCompleteAd;  // served by nobody
    screen->adButtonType = AdType::LevelCompleteButtonsAd;
    screen->GetObject().SetActive(true);
    EXPECT_EQ(ad->shows, 0);
    // The slot is filled only after the screen has opened without an ad. The single show that
    // follows can then only come from Next using `adButtonType`.
    Config().adsScreenMetaAfterSpecificLevel.LevelCompleteButtonsAd = 0;
    screen->Next();
    EXPECT_EQ(ad->shows, 1);
}

TEST_F(ScreenAdsTest, TheRatePromptTakesTheRectangleAway) {
    // At level 2 this screen brings up the rate prompt. Screen and configuration both allow the
    // rectangle, which would otherwise be shown, so its absence is the prompt's doing.
    game::Constants::currentLevel = 2;
    Config().CanShowRectBanenrOnLevelComplete = true;
    auto* screen = Closed<game::LevelCompleteHandler>("Level Complete");
    screen->adType = AdType::LevelCompleteAd;
    screen->showRectBanner = true;
    screen->GetObject().SetActive(true);
    EXPECT_EQ(ratePrompt->shown, 1);
    EXPECT_FALSE(ads->RectBannerStatus);
}

TEST_F(ScreenAdsTest, ALoadingPanelTouchesTheRectangleOnlyWhenItMay) {
    // The rectangle needs `showRectAd` and one matching pair: a pause panel with the pause flag,
    // or a loading screen with the loading flag. In the last case both flags are on, but the panel
    // is of neither kind, so nothing is shown.
    struct Case {
        bool showRectAd, isPause, pauseFlag, loadingScreen, loadingFlag, shown;
    } cases[] = {
        {false, true, true, true, true, false},   {true, true, true, false, false, true},
        {true, true, false, false, false, false}, {true, false, true, true, true, true},
        {true, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showRectAd << c.isPause << c.pauseFlag
                                        << c.loadingScreen << c.loadingFlag);
        Config().CanShowRectBannerOnPause = c.pauseFlag;
        Config().CanShowRectBannerOnLoading = c.loadingFlag;
        auto* panel = Closed<game::LoadingPanelHandler>("Loading");
        panel->showRectAd = c.showRectAd;
        panel->isPauseLoading = c.isPause;
        panel->isLoadingScreen = c.loadingScreen;
        ads->RectBannerStatus = false;
        panel->GetObject().SetActive(true);
        EXPECT_EQ(ads->RectBannerStatus, c.shown);
        // Set by hand so that closing is tested even where opening showed nothing. Only a panel
        // with `showRectAd` may clear it.
        ads->RectBannerStatus = true;
        panel->GetObject().SetActive(false);
        EXPECT_EQ(ads->RectBannerStatus, !c.showRectAd);
    }
}

TEST_F(ScreenAdsTest, MenuPanelsAskForTheirInterstitialAndRectangle) {
    // Both slots are filled, but only settings gets a rectangle flag. The show count runs on from
    // the first panel to the second, hence 1 and then 2.
    Config().adsScreenMetaAfterSpecificLevel.OnSettingsScreen = 0;
    Config().adsScreenMetaAfterSpecificLevel.OnExitScreen = 0;
    Config().CanShowRectBannerOnSettings = true;
    auto* settings = Closed<game::SettingsHandler>("Settings");
    settings->GetObject().SetActive(true);
    EXPECT_EQ(ad->shows, 1);
    EXPECT_TRUE(ads->RectBannerStatus);
    settings->GetObject().SetActive(false);
    EXPECT_FALSE(ads->RectBannerStatus);

    auto* exit = Closed<game::ExitPanelHandler>("Exit");
    exit->GetObject().SetActive(true);  // the exit slot, no rectangle allowed there
    EXPECT_EQ(ad->shows, 2);
    EXPECT_FALSE(ads->RectBannerStatus);
}

TEST_F(ScreenAdsTest, WatchVideoAsksForACashRewardOfOneHundredAndCloses) {
    Object* o = world().CreateObject("Dialogue Box");
    auto* box = o->AddComponent<game::DialogueBox>();
    box->acceptBtn = world().CreateObject("Button", o)->AddComponent<engine::ui::Button>();
    // The last argument names the action that the accept button carries out; here it asks the
    // facade for a rewarded video.
    box->ShowDialogueBox("Free cash", "Watch a video", "Watch", "watch_video");
    box->acceptBtn->Press();
    EXPECT_EQ(ads->rewardType, MaxAndAdmob::Mediation::RewardType::Cash);
    EXPECT_EQ(ads->rewardedVideoValue, 100);
    // No step has run since the press, so the box is still there to be asked and is only marked
    // for destruction.
    EXPECT_TRUE(o->IsDestroying());
}

}  // namespace
