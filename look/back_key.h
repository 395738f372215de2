// The phone's back key (Escape on a desktop) as a player's finger would answer it: it
// presses the first of a screen's back buttons that a finger could reach now, so nothing
// the player cannot see or touch is ever pressed through a full-screen ad, a loading panel
// or the consent form over it.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine::ui {
class Button;
}

namespace look {

class BackKey : public engine::Component {
  public:
    // In the order they are tried: the answer to the screen on top first (resume over the
    // pause screen, stay over the exit panel), then the screen's own back (the pause
    // button in a running level, the top bar's back in the menus).
    std::vector<engine::Ref<engine::ui::Button>> buttons;

  protected:
    void OnUpdate() override;
};

}  // namespace look
