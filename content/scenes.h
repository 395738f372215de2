// The game's scenes, registered with the world in build order.
#pragma once

namespace engine {
class World;
}

namespace content {

// Registers every scene the game has so far ("GamePlay").
void RegisterScenes(engine::World& world);

}  // namespace content
