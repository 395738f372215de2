/*
 * Ties the gameplay scene's name to the function that builds it.
 */
#include "content/scenes.h"

#include "content/gameplay_scene.h"
#include "engine/world.h"

namespace content {

void RegisterScenes(engine::World& world) {
    world.RegisterScene(kGameplaySceneName, BuildGameplayScene);
}

}  // namespace content
