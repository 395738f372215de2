// Marks the level-selection panel; the panel's work is LevelUIPanelHandler's.
#pragma once

#include "engine/component.h"

namespace game {

class LevelSelectionHandler : public engine::Component {};

}  // namespace game
