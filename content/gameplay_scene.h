// The gameplay scene "GamePlay": the controller, the player body and camera with the gun,
// the HUD the controller drives, and one level definition and dirty object per level file.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kGameplaySceneName = "GamePlay";

void BuildGameplayScene(engine::World& world);

}  // namespace content
