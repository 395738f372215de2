// The base of the in-level screens (level complete, pause): asks for the screen's ads when
// it opens and runs the navigation buttons home, replay, next level and resume.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "game/ads/ads_meta_data.h"

namespace engine {
class Object;
}
namespace MaxAndAdmob::Mediation {
class AdsManager;
}

namespace game {

class BaseUI : public engine::Component {
  public:
    // Seconds the loading panel shows before the scene changes.
    static constexpr float kSceneChangeDelay = 5.0f;

    AdType adType = AdType::PausePanelAd;          // the screen's own, when it opens
    AdType adButtonType = AdType::PauseButtonsAd;  // when a navigation button is pressed
    engine::Ref<engine::Object> loadingObject;
    bool showRectBanner = false;
    bool destroyRectBannerOnDisable = false;
    engine::Ref<MaxAndAdmob::Mediation::AdsManager> adsManager;

    // Whether the configuration lets this slot show the medium rectangle (only the pause,
    // level-complete and level-fail slots have a flag).
    static bool RectBannerAllowed(const AdsMetaData& config, AdType slot);

    // Buttons.
    void Home();
    void Replay();
    void Next();
    void Resume();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Time back to normal, the button's interstitial and the loading panel: what every
    // scene change shows while it waits.
    void BeginSceneChange();
    void LoadMainMenu();
    void ReloadActiveScene();
    // A second press while the first waits would change the level twice.
    bool sceneChangeScheduled_ = false;
};

}  // namespace game
