// What the screens' ad tests share: the facade with an AdMob interstitial in place, every
// slot served by nobody unless a test says otherwise, a rate prompt that only counts, and
// screens made closed so a test opens them itself.
#pragma once

#include <memory>
#include <string_view>

#include "engine/fields.h"
#include "engine/object.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/menus/menu_test_support.h"

namespace testing_support {

class ScreenAdsFixture : public AdsTest {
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
        auto prompt = std::make_unique<CountingRatePrompt>();
        ratePrompt = prompt.get();
        sdk::rate_prompt::InstallRatePrompt(std::move(prompt));
    }
    template <typename T>
    T* Closed(const char* name) {
        engine::Object* o = world().CreateObject(name);
        o->SetActive(false);
        return o->AddComponent<T>();
    }

    std::shared_ptr<FakeInterstitialAd> ad;
    CountingRatePrompt* ratePrompt = nullptr;
};

}  // namespace testing_support
