// Stands in for the main-menu scene "MainMenu" until the menus are built: the start-up has
// somewhere to go. Registered only when no real main menu is.
#pragma once

namespace engine {
class World;
}

namespace content {

void BuildMainMenuPlaceholder(engine::World& world);

}  // namespace content
