// The game's scenes, registered with the world in build order (the build index of each is
// its place in that order). The app calls RegisterScenes once at start-up.
#pragma once

namespace engine {
class World;
}

namespace content {

// Registers every scene the game has: the splash first, then the start-up scene
// ("LoadingScene"), "GamePlay" and "MainMenu".
void RegisterScenes(engine::World& world);

}  // namespace content
