// Move and look input for the first-person controls: the virtual joystick's axes every
// frame, and two binding points a scene may wire to its own controls.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace game {

class InputControl : public engine::Component {
  public:
    float lookX = 0;  // kept for scenes that bind them; the look reads `look`
    float lookY = 0;
    engine::Vector2 move;  // x sideways, y forward
    engine::Vector2 look;

    void MoveInput(engine::Vector2 newMoveDirection) { move = newMoveDirection; }
    void LookInput(engine::Vector2 newLookDirection) { look = newLookDirection; }

  protected:
    void OnUpdate() override;
};

}  // namespace game
