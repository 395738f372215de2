// The objects that live for the whole run once made: the player data and the dialog manager
// with its dialog and loading-screen templates. A scene that can be the first one builds
// them; when they exist already nothing new is made.
#pragma once

namespace engine {
class World;
}

namespace content {

void AddPlayerData(engine::World& world);
void AddDialogueManager(engine::World& world);

}  // namespace content
