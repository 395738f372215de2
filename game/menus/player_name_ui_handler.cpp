/*
 * Passes the typed name to the player data first and the menu second, because the menu rereads it
 * from that data.
 */
#include "game/menus/player_name_ui_handler.h"

#include "engine/ui/input_field.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/progress/xml_data.h"

namespace game {

void PlayerNameUIHandler::UpdatePlayerName() {
    // Without a field, the last fieldValue is submitted.
    if (iField) fieldValue = iField->Text();
    if (XMLData* data = XMLData::instance.Get()) data->UpdatePlayerName(fieldValue);
    if (mainMenuUiHandler) mainMenuUiHandler->UpdatePlayerName();
}

}  // namespace game
