// The base of the in-level screens (level complete, pause): asks for the screen's ads when
// it opens and runs the navigation buttons home, replay, next level and resume.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Object;
}

namespace game {

class BaseUI : public engine::Component {
  public:
    // Seconds the loading panel shows before the scene changes.
    static constexpr float kSceneChangeDelay = 5.0f;

    engine::Ref<engine::Object> loadingObject;
    bool showRectBanner = false;
    bool destroyRectBannerOnDisable = false;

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
