// A store tab button: names the store panel it opens.
#pragma once

#include "engine/component.h"
#include "game/heroes/store_ui_handler.h"

namespace game {

class StoreButtons : public engine::Component {
  public:
    StoreUiHandler::StoreType storeToOpen = StoreUiHandler::StoreType::Guns;
};

}  // namespace game
