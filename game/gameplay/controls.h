// The gameplay's controls in one table: the actions the touch controls, the desktop's keys
// and the bot hold and the game reads, and the keys and mouse buttons that hold them on a
// desktop (the legend's key hints read the same table). A new control is a line here.
#pragma once

#include <string>
#include <string_view>

#include "engine/input_map.h"

namespace game {

// The touch controls' names: the fire button, the joystick's axes and the look drag.
inline constexpr std::string_view kFireAction = "Fire";
inline constexpr std::string_view kMoveXAxis = "Joystick Move X";
inline constexpr std::string_view kMoveYAxis = "Joystick Move Y";
inline constexpr std::string_view kLookXAxis = "Mouse X";
inline constexpr std::string_view kLookYAxis = "Mouse Y";
// In nozzle order, as the nozzle buttons stand.
inline constexpr std::string_view kNozzleActions[] = {"Nozzle 1", "Nozzle 2", "Nozzle 3"};
inline constexpr std::string_view kTurnNozzleAction = "Turn Nozzle";

// The desktop's keys and mouse buttons for those actions.
const engine::InputMap& DesktopControls();

// What the window's controls are, in a line for the log.
std::string DesktopControlsHelp();

}  // namespace game
