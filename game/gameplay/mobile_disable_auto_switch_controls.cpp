/*
 * Sets the flag that blocks automatic scheme switching; without a bound player input nothing
 * happens.
 */
#include "game/gameplay/mobile_disable_auto_switch_controls.h"

#include "engine/player_input.h"

namespace game {

void MobileDisableAutoSwitchControls::DisableAutoSwitchControls() {
    if (playerInput) playerInput->neverAutoSwitchControlSchemes = true;
}

}  // namespace game
