// The start-up scene, the game's first: the title over the consent screen (first start
// only) and the data-download panel, the player data, the ad manager with its companions,
// and the reminders. It goes on to "MainMenu" once the ads are ready or skipped.
#pragma once

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kStartupSceneName = "Startup";

void BuildStartupScene(engine::World& world);

}  // namespace content
