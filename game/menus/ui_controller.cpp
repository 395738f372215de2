/*
 * Requests the main menu scene from the world that holds this component's object.
 */
#include "game/menus/ui_controller.h"

#include "engine/object.h"
#include "engine/world.h"
#include "game/progress/scene_names.h"

namespace game {

void UiController::GoToMainMenu() {
    GetObject().GetWorld().LoadSceneAsync(kMainMenuScene);
}

}  // namespace game
