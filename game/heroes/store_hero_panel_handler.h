// The store's hero panel: a button per hero that equips it when owned, and a mark on the
// hero in use.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Object;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class HerosBuyButtonsType;
class HerosHandler;

class StoreHeroPanelHandler : public engine::Component {
  public:
    HerosHandler* herosHandler = nullptr;  // the catalogue lives for the whole run
    // One button per catalogue position, in catalogue order.
    std::vector<engine::Ref<engine::ui::Button>> playerButtons;
    // The in-use marks, indexed like playerButtons.
    std::vector<engine::Ref<engine::Object>> usingObjects;

    // A hero button.
    void SelectSelected(const HerosBuyButtonsType& heroButton);

  protected:
    void OnEnable() override;

  private:
    void Refresh();
};

}  // namespace game
