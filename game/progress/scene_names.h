// The scene names the menus and screens load by.
#pragma once

namespace game {

inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kGamePlayScene = "GamePlay";
// The loading screen treats a request for this name as the gameplay scene.
inline constexpr const char* kGameplayLoadingName = "Gameplay";

}  // namespace game
