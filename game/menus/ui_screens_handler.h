// The main menu's panel stack: a panel that opens pushes itself and hides the one below,
// back pops it and shows the one below, and with only the first panel left back opens the
// exit panel. The back button shows an exit picture when one panel is left.
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/ads/ads_meta_data.h"

namespace engine {
class Object;
namespace ui {
class Image;
struct Sprite;
}  // namespace ui
}  // namespace engine

namespace game {

class UIScreensHandler : public engine::Component {
  public:
    AdType adType = AdType::MainMenuAd;
    static inline engine::Ref<UIScreensHandler> instance;
    engine::Ref<engine::Object> mainMenuPanel;
    // The panel last hidden by a push; kept for inspection, nothing reads it.
    engine::Ref<engine::Object> objectToClose;
    engine::Ref<engine::Object> exitScreen;
    // Bottom first; the last entry is the visible panel.
    std::vector<engine::Ref<engine::Object>> screensStack;
    engine::Ref<engine::ui::Image> backImage;
    std::shared_ptr<engine::ui::Sprite> exitSprite;
    std::shared_ptr<engine::ui::Sprite> backSprite;

    void AddMe(engine::Object* objectToAdd);
    void BackPress();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;

  private:
    bool OnStack(const engine::Object* panel) const;
    void UpdateBackImage();
};

}  // namespace game
