/*
 * Overwrites move on update, so a MoveInput value lasts until then; look stays untouched.
 */
#include "game/gameplay/input_control.h"

#include "engine/input.h"
#include "game/gameplay/controls.h"

namespace game {

void InputControl::OnUpdate() {
    move = {engine::Input::GetAxis(kMoveXAxis), engine::Input::GetAxis(kMoveYAxis)};
}

}  // namespace game
