// The store screen: tabbed panels (guns, heroes, grenades), one open at a time, switched by
// tab buttons whose picture shows which tab is open.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Object;
namespace ui {
class Image;
struct Sprite;
}  // namespace ui
}  // namespace engine

namespace game {

class StoreButtons;

class StoreUiHandler : public engine::Component {
  public:
    enum class StoreType : int32_t { Guns = 0, Hero = 1, GrenadePanel = 4 };

    engine::Ref<engine::Object> gunsPanel;
    engine::Ref<engine::Object> heroPanel;
    engine::Ref<engine::Object> grenadePanel;
    engine::Ref<engine::ui::Image> gunsButton;
    engine::Ref<engine::ui::Image> heroButton;
    engine::Ref<engine::ui::Image> grenadeButton;
    std::shared_ptr<engine::ui::Sprite> normalSprite;
    std::shared_ptr<engine::ui::Sprite> pressedSprite;

    // Tab button.
    void OpenPanel(const StoreButtons& storeButtonsType);

  protected:
    void OnEnable() override;
};

}  // namespace game
