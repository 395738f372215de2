#include "game/menus/exit_panel_handler.h"

#include "engine/log.h"

namespace game {

void ExitPanelHandler::OnEnable() {
    engine::Log::Info("Exit opened");
}

void ExitPanelHandler::OnDisable() {}

}  // namespace game
