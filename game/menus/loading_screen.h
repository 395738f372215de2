// A loading screen that starts loading a scene in the background and shows the load's real
// progress as a bar and a percentage.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class SceneLoad;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class LoadingScreen : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> pecentage;
    engine::Ref<engine::ui::Image> loadingBar;
    std::shared_ptr<engine::SceneLoad> asyOperation;
    // Set for a load of the gameplay scene until it passes half way; nothing acts on it.
    bool showAds = false;

    void LoadScene(const std::string& sceneName);
    // The percentage text for a progress of 0..1: at least two digits, then " %".
    static std::string ProgressText(float progress);

  protected:
    void OnUpdate() override;
};

}  // namespace game
