// What the hero screens ask of the ad facade: the hero screen's interstitial when it opens
// and when play starts the load (with its analytics event), the rectangle put away for the
// rate prompt, and the store's event.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/log.h"
#include "engine/object.h"
#include "game/heroes/hero_selection_ui_handler.h"
#include "game/heroes/store_ui_handler.h"
#include "game/progress/constants.h"
#include "game/progress/xml_data.h"
#include "game/startup/firebase_analytics_handler.h"
#include "sdk/service_thread.h"
#include "tests/game/menus/screen_ads_fixture.h"

namespace {

using engine::Object;

class HeroScreenAdsTest : public testing_support::ScreenAdsFixture {
  protected:
    void SetUp() override {
        ScreenAdsFixture::SetUp();
        Config().UseFirebase = true;
        ads->firebaseAnalyticsHandler =
            ads->GetObject().AddComponent<game::FirebaseAnalyticsHandler>();
        EXPECT_TRUE(sdk::ServiceThread::WaitAllIdle(std::chrono::seconds(5)));  // analytics on
    }
};

TEST_F(HeroScreenAdsTest, TheHeroScreenShowsItsInterstitialsAndReportsTheLoad) {
    Config().adsScreenMetaAfterSpecificLevel.OnPlayerSelectionScreen = 0;
    auto* screen = Closed<game::HeroSelectionUiHandler>("Hero Selection");
    screen->heroHandler = &game::HerosHandler::Shipped();
    screen->GetObject().SetActive(true);
    EXPECT_EQ(ad->shows, 1);

    engine::LogCapture log;
    game::Constants::currentLevel = 4;
    screen->LoadLevel();
    EXPECT_EQ(ad->shows, 2);
    constexpr const char* kSent =
        "Tavrin firebase event successfully sentFromMainMenu_level_load_called_:4";
    EXPECT_TRUE(log.Contains(kSent));
    screen->LoadLevel();  // the load is on its way already: no second ad or event
    EXPECT_EQ(ad->shows, 2);
    EXPECT_EQ(log.Count(kSent), 1);
}

TEST_F(HeroScreenAdsTest, TheRatePromptTakesTheRectangleAwayAndTheLoadWaits) {
    world().CreateObject("Player Data")->AddComponent<game::XMLData>();
    StepSeconds(0.2f);
    game::XMLData::instance->unlockLevels = 2;
    game::Constants::currentLevel = 2;
    Config().adsScreenMetaAfterSpecificLevel.OnPlayerSelectionScreen = 0;
    Config().adsScreenMetaTillSpecificLevel.OnPlayerSelectionScreen = 0;
    auto* screen = Closed<game::HeroSelectionUiHandler>("Hero Selection");
    screen->GetObject().SetActive(true);
    const int shows = ad->shows;
    ads->RectBannerStatus = true;
    screen->LoadLevel();
    EXPECT_EQ(ratePrompt->shown, 1);
    EXPECT_FALSE(ads->RectBannerStatus);
    EXPECT_EQ(ad->shows, shows);  // the loading interstitial waits for the prompt's close
    ratePrompt->Closed().Invoke();
    EXPECT_EQ(ad->shows, shows + 1);
}

TEST_F(HeroScreenAdsTest, TheStoreReportsEachOpening) {
    engine::LogCapture log;
    auto* store = Closed<game::StoreUiHandler>("Store");
    for (int i = 0; i < 2; ++i) {
        store->GetObject().SetActive(true);
        store->GetObject().SetActive(false);
    }
    EXPECT_EQ(log.Count("Tavrin firebase event successfully sentstore_opened:opened"), 2);
}

}  // namespace
