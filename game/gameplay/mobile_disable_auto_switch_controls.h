// Keeps the input system on the control scheme it started with, so touching the screen
// after a pad or keyboard event does not swap the on-screen controls away.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class PlayerInput;
}

namespace game {

class MobileDisableAutoSwitchControls : public engine::Component {
  public:
    engine::Ref<engine::PlayerInput> playerInput;

    void DisableAutoSwitchControls();

  protected:
    void OnStart() override { DisableAutoSwitchControls(); }
};

}  // namespace game
