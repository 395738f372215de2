// The main-menu panel: applies the stored volumes, pays the one-time login reward, shows
// the player's name, picture and hero model, and runs the rate-us, more-games and quit
// buttons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "engine/sequence.h"
#include "game/ads/ads_meta_data.h"

namespace engine {
class AudioMixer;
class Object;
namespace ui {
class Image;
class Text;
struct Sprite;
}  // namespace ui
}  // namespace engine

namespace game {

class HerosHandler;

class MainMenuUiHandler : public engine::Component {
  public:
    static constexpr int kLoginReward = 500;
    static constexpr float kLoginRewardDelay = 1.75f;  // scaled seconds
    static constexpr const char* kLoginRewardText = "You have got login reward of 500 coins.";

    AdType adType = AdType::MainMenuAd;
    engine::Ref<engine::Object> playerNamePanel;
    static inline engine::Ref<MainMenuUiHandler> instance;
    std::shared_ptr<engine::AudioMixer> mixer;
    engine::Ref<engine::Object> mainMenuBg;
    engine::SequenceHandle showPanelRoutine;
    engine::Ref<engine::ui::Image> mainMenuPlayerImage;
    engine::Ref<engine::ui::Text> mainMenuPlayerName;
    // One hero model per hero index.
    std::vector<engine::Ref<engine::Object>> mainMenuPlayers;
    engine::Ref<engine::Object> baseObject;
    engine::Ref<engine::Object> activeObject;
    // Where the equipped hero's picture comes from when the catalogue announces a change.
    HerosHandler* herosHandler = nullptr;
    // The developer's store page, opened by "more games".
    std::string moreGamesUrl;

    void SetMusicValue();
    void SetSoundValue();
    void UpdatePlayerName();
    void UpdatePlayerImage(std::shared_ptr<engine::ui::Sprite> spriteToUpdate);
    void ShowPlayer();
    // Buttons.
    void RateUs();
    void MoreGames();
    void QuitApplication();
    void Showbanner();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    engine::Sequence LoginReward();
    void ShowHero(int heroIndex);

    engine::ListenerId heroListener_ = 0;
};

}  // namespace game
