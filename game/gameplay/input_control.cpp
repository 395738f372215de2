/*
 * Polls the virtual joystick each frame, overwriting whatever MoveInput stored in `move`.
 */
#include "game/gameplay/input_control.h"

#include "engine/input.h"

namespace game {

void InputControl::OnUpdate() {
    move = {engine::Input::GetAxis("Joystick Move X"), engine::Input::GetAxis("Joystick Move Y")};
}

}  // namespace game
