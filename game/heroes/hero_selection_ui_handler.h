// The hero screen between the level selection and the level: browse the heroes with their
// stats and prices, buy one with coins, equip an owned one, and play, which loads the level
// behind a loading panel (after the rate-the-game prompt on two particular levels).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "engine/sequence.h"
#include "game/ads/ads_meta_data.h"
#include "game/heroes/heros_handler.h"

namespace engine {
class AudioSource;
class Object;
struct AudioClip;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class HerosBuyButtonsType;

class HeroSelectionUiHandler : public engine::Component {
  public:
    static constexpr float kLoadDelay = 5.0f;   // scaled seconds behind the loading panel
    static constexpr float kStatMaximum = 300;  // a stat of this much fills its bar
    static constexpr const char* kNotEnoughCash = "Not enough cash";

    AdType adType = AdType::PlayerSelectionAd;
    AdType loadingAdType = AdType::PlayerSelectionAd;
    HerosHandler* heroHandler = nullptr;  // the catalogue lives for the whole run
    engine::Ref<engine::ui::Button> playButton;
    engine::Ref<engine::Object> enableObject;
    int32_t currentPlayerIndex = -1;
    // The entry the detail panel shows; entries keep their place for the whole run.
    HeroData* foundData = nullptr;
    engine::Ref<engine::ui::Image> strengthImage;
    engine::Ref<engine::ui::Image> staminaImage;
    engine::Ref<engine::ui::Image> healthImage;
    engine::Ref<engine::ui::Image> potentialImage;
    engine::Ref<engine::ui::Image> lockImage;
    engine::Ref<engine::ui::Text> buyCoinsText;
    engine::Ref<engine::Object> buyButton;
    engine::Ref<engine::Object> selectButton;
    engine::Ref<engine::Object> congratulationPanel;
    engine::Ref<engine::Object> noCurrencyObject;
    engine::Ref<engine::ui::Text> noCurrencyText;
    // One model per browsing position, in catalogue order.
    std::vector<engine::Ref<engine::Object>> allHeros;
    engine::Ref<engine::Object> activeObject;
    int32_t soundIndexToPlay = 0;
    std::vector<engine::Ref<engine::Object>> allhighlighters;
    std::vector<engine::Ref<engine::Object>> allsideButtons;
    float scaleAmount = 1.2f;
    engine::Ref<engine::AudioSource> playerAudioSource;
    std::vector<std::shared_ptr<const engine::AudioClip>> heroSounds;  // by hero type
    engine::Ref<engine::Object> buyEffect;
    bool rateUsShown = false;
    engine::Ref<engine::Object> loadingPanel;
    engine::SequenceHandle noCurrencyRoutine;
    engine::SequenceHandle buyEffectRoutine;

    // The hero type shown at a browsing position.
    static HeroType HeroTypeAt(int32_t position);
    // Whether pressing play on this level offers the rate prompt first.
    static bool RatePromptDue(int32_t unlockedLevels, int32_t currentLevel);

    // Buttons.
    void ShowNextPlayer();
    void ShowPreviousPlayer();
    void SelectPlayer(int32_t index);
    void SelectPlayer();
    void SelectSelected(const HerosBuyButtonsType& heroButton);
    void OpenUnlockPanel(const HerosBuyButtonsType& heroButton);
    void BuyFromCoins();
    void LoadLevel();
    void RateUsClosed();
    void ShowBuyEffect();
    void PlaySound(int32_t index);

    // Fills the detail panel from one catalogue entry (the unlock panel calls it too).
    void HandleWholeData(HeroData& gotData);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void EnablePlayer(HeroType heroType);
    void ShowHighlighter(int32_t index);
    // Moves the browsing position and shows that position's entry.
    void BrowseTo(int32_t position);
    void Equip(HeroType heroType);
    void PurchaseSucceeded();
    void ShowGhareebPanel(const std::string& text);
    void CheckAndLoadLevel();
    void RateUsPopupClosed();
    void LoadLevelWithDelay();

    engine::ListenerId rateListener_ = 0;
};

}  // namespace game
