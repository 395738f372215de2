// The main-menu scene "MainMenu": the hero on its stand, the top bar, and the panels on the
// screen stack (main menu, settings, level selection, hero selection, player name) with the
// exit panel, the speech bubble and the loading panel. Names the bots press are here.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kMainMenuSceneName = "MainMenu";
inline constexpr const char* kMainMenuPlayButton = "Play Button";
inline constexpr const char* kMainMenuPanelName = "Main Menu Panel";
inline constexpr const char* kLevelSelectionPanelName = "Level Selection Panel";
// How long the main menu's speech bubble (the login reward's line) stays up by itself.
inline constexpr float kChatBubbleSeconds = 5.0f;
std::string LevelButtonName(int level);

void BuildMainMenuScene(engine::World& world);

}  // namespace content
