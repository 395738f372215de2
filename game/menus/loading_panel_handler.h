// A loading panel whose bar fills at a fixed speed while it is shown (the wait before a
// scene change), and which may show a medium rectangle for the place it serves.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace engine::ui {
class Image;
}

namespace game {

class LoadingPanelHandler : public engine::Component {
  public:
    bool showRectAd = false;
    bool isLoadingScreen = false;
    bool isPauseLoading = false;
    bool isLevelCompleteLoading = false;
    bool isLevelFailLoading = false;
    float fillSpeed = 0.01f;  // fill per second of scaled time
    engine::Ref<engine::ui::Image> loadingBarImage;

  protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
};

}  // namespace game
