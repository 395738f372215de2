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
#include "tests/game/ads_fixture.h"
#include "tests/game/menus/menu_test_support.h"

namespace {

using engine::Object;

class HeroScreenAdsTest : public testing_support::AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        ad = admobNetwork->MakeInterstitial("admob-inter");
        interstitial->interstitial = ad;
        admob->isPluginInitialized = true;
        Config().ShowReactBanner = true;
        for (auto* screens :
             {&Config().adsScreenMetaAfterSpecificLevel, &Config().adsScreenMetaTillSpecificLevel})
            engine::ForEachField(*screens, [](std::string_view, int32_t& id) { id = -1; });
        Config().UseFirebase = true;
        ads->firebaseAnalyticsHandler =
            ads->GetObject().AddComponent<game::FirebaseAnalyticsHandler>();
        EXPECT_TRUE(sdk::ServiceThread::WaitAllIdle(std::chrono::seconds(5)));  // analytics on
        auto prompt = std::make_unique<testing_support::CountingRatePrompt>();
        ratePrompt = prompt.get();
        sdk::InstallRatePrompt(std::move(prompt));
    }
    template <typename T>
    T* Closed(const char* name) {
        Object* o = world().CreateObject(name);
        o->SetActive(false);
        return o->AddComponent<T>();
    }

    std::shared_ptr<testing_support::FakeInterstitialAd> ad;
    testing_support::CountingRatePrompt* ratePrompt = nullptr;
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
