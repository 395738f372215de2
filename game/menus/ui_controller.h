// A button's way back to the main menu from any scene.
#pragma once

#include "engine/component.h"

namespace game {

class UiController : public engine::Component {
  public:
    // Starts loading "MainMenu" in the background; the switch follows when it is ready.
    void GoToMainMenu();
};

}  // namespace game
