// The player-name panel: confirms the name typed into its field, hands it to the player
// data and refreshes the main menu's name.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine::ui {
class InputField;
}

namespace game {

class MainMenuUiHandler;

class PlayerNameUIHandler : public engine::Component {
  public:
    engine::Ref<engine::ui::InputField> iField;
    std::string fieldValue;
    engine::Ref<MainMenuUiHandler> mainMenuUiHandler;

    // Button: confirm the typed name.
    void UpdatePlayerName();
};

}  // namespace game
