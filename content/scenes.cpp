#include "content/scenes.h"

#include "content/gameplay_scene.h"
#include "content/main_menu_scene.h"
#include "content/startup_scene.h"
#include "engine/world.h"

namespace content {

void RegisterScenes(engine::World& world) {
    // The first scene is the one the game starts in.
    world.RegisterScene(kSplashSceneName, BuildSplashScene);
    world.RegisterScene(kStartupSceneName, BuildStartupScene);
    world.RegisterScene(kGameplaySceneName, BuildGameplayScene);
    world.RegisterScene(kMainMenuSceneName, BuildMainMenuScene);
}

}  // namespace content
