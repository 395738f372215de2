// The gameplay scene "GamePlay": the controller, the player body and camera with the gun,
// the HUD the controller drives, the level-end and pause screens, and one level definition
// and dirty object per level file.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kGameplaySceneName = "GamePlay";
// The level-complete screen's buttons, for the bots that press them.
inline constexpr const char* kNextButtonName = "Next Button";
inline constexpr const char* kHomeButtonName = "Home Button";

void BuildGameplayScene(engine::World& world);

}  // namespace content
