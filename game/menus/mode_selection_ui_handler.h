// Marks the mode-selection panel; the game has one mode, so it carries no behaviour.
#pragma once

#include "engine/component.h"

namespace game {

class ModeSelectionUiHandler : public engine::Component {};

}  // namespace game
