#include "game/gameplay/level_complete_handler.h"

#include <string>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/sequence.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/progress/constants.h"
#include "game/progress/xml_data.h"
#include "sdk/rate_prompt/rate_prompt.h"

namespace game {

bool LevelCompleteHandler::OffersRatePrompt(int32_t level) {
    return level == 2 || level == 6 || level == 13;
}

void LevelCompleteHandler::OnEnable() {
    BaseUI::OnEnable();
    if (engine::Object* next = nextButton.Get())
        next->SetActive(Constants::currentLevel < Constants::totalLevels);
    coinsValue = engine::Random::Range(kMinCoins, kMaxCoins + 1);
    rewardValue = engine::Random::Range(kMinBonus, kMaxBonus + 1);
    if (coinsText) coinsText->text = std::to_string(coinsValue);
    if (rewardText) rewardText->text = std::to_string(rewardValue);
    if (totalCoinsText) totalCoinsText->text = std::to_string(coinsValue + rewardValue);
    // The unlock and the coins in one write: a stop between two writes kept the unlock and
    // lost the coins for good, as the level is not won again.
    const auto unlockAndPay = [total = coinsValue + rewardValue] {
        Constants::UnlockNextLevel();
        Constants::AddCoins(total);
    };
    if (XMLData* data = XMLData::instance.Get())
        data->SaveOnce(unlockAndPay);
    else
        unlockAndPay();

    auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance();
    if (OffersRatePrompt(Constants::currentLevel) && sdk::rate_prompt::RatePrompt().MayShow()) {
        // The screen's interstitial may have just gone up: the prompt never opens over it
        // (its close button would sit dimmed and dead below the prompt).
        if (ads && ads->IsFullScreenAdShowing())
            StartSequence(OfferRatePromptAfterTheAd());
        else
            OfferRatePrompt();
    }
    if (ads) {
        const std::string level = std::to_string(Constants::currentLevel);
        ads->UpdateAnalytics("Level_Completed", "Level_Completed", level);
    }
}

void LevelCompleteHandler::OfferRatePrompt() {
    sdk::rate_prompt::RatePromptService& prompt = sdk::rate_prompt::RatePrompt();
    if (!prompt.MayShow()) return;
    prompt.Show();
    if (auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance()) ads->HideRectBanner();
}

engine::Sequence LevelCompleteHandler::OfferRatePromptAfterTheAd() {
    co_await engine::WaitUntil([] {
        auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance();
        return !ads || !ads->IsFullScreenAdShowing();
    });
    OfferRatePrompt();
}

}  // namespace game
