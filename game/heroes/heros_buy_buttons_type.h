// Names the hero a hero button stands for, so one handler serves every hero's button.
#pragma once

#include "engine/component.h"
#include "game/heroes/heros_handler.h"

namespace game {

class HerosBuyButtonsType : public engine::Component {
  public:
    HeroType heroType = HeroType::Hero_1;
};

}  // namespace game
