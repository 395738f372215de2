// The level-complete screen: unlocks the next level, pays the level's coins and a bonus
// (both saved at once), offers the rate prompt after a few chosen levels (once no
// full-screen ad is up), and carries the next, replay and home buttons.
#pragma once

#include <cstdint>

#include "engine/ref.h"
#include "engine/sequence.h"
#include "game/gameplay/base_ui.h"

namespace engine::ui {
class Text;
}

namespace game {

class LevelCompleteHandler : public BaseUI {
  public:
    // Uniform, both ends included.
    static constexpr int32_t kMinCoins = 50, kMaxCoins = 100;
    static constexpr int32_t kMinBonus = 25, kMaxBonus = 75;

    engine::Ref<engine::ui::Text> coinsText;
    engine::Ref<engine::ui::Text> rewardText;
    engine::Ref<engine::ui::Text> totalCoinsText;
    engine::Ref<engine::Object> nextButton;
    int32_t coinsValue = 0;
    int32_t rewardValue = 0;

    // The levels after which the rate prompt is offered.
    static bool OffersRatePrompt(int32_t level);

  protected:
    void OnEnable() override;

  private:
    void OfferRatePrompt();
    engine::Sequence OfferRatePromptAfterTheAd();
};

}  // namespace game
