#include "content/scenes.h"

#include "content/gameplay_scene.h"
#include "content/main_menu_scene.h"
#include "engine/world.h"

namespace content {

void RegisterScenes(engine::World& world) {
    world.RegisterScene(kMainMenuSceneName, BuildMainMenuScene);
    world.RegisterScene(kGameplaySceneName, BuildGameplayScene);
}

}  // namespace content
