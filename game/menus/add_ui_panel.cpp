/*
 * Adds its own object to the registered screen stack when enabled, if there is one.
 */
#include "game/menus/add_ui_panel.h"

#include "game/menus/ui_screens_handler.h"

namespace game {

void AddUiPanel::OnEnable() {
    if (UIScreensHandler* screens = UIScreensHandler::instance.Get()) screens->AddMe(&GetObject());
}

}  // namespace game
