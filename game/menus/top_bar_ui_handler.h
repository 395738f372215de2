// The menu's top bar: the back button and the coin and gold balances, which follow every
// change of the player's economy while the bar is shown.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ref.h"

namespace engine::ui {
class Text;
}

namespace game {

class TopBarUiHandler : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> coinsText;
    engine::Ref<engine::ui::Text> goldText;

    // Back button: one step back on the screen stack, when there is one.
    void BackPress();
    void UpdateText(int32_t coinsAmount, int32_t goldAmount);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::ListenerId economyListener_ = 0;
};

}  // namespace game
