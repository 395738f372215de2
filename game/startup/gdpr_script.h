// A marker the first scene keeps for the consent set-up; it does nothing of its own.
#pragma once

#include "engine/component.h"

namespace game {

class GDPRScript : public engine::Component {};

}  // namespace game
