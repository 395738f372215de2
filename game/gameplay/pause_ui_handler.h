// The pause screen: opened by the pause button over the running level (play goes on behind
// it), it reports the pause and offers resume, replay and home.
#pragma once

#include "game/gameplay/base_ui.h"

namespace game {

class PauseUiHandler : public BaseUI {
  protected:
    void OnEnable() override;
};

}  // namespace game
