// Level progress shared by the menus and the gameplay scene: the number of levels, the level
// chosen for play and the unlocking rules. Works with or without the player-data store.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// The game's name where files and folders carry it: the data directory, the preference
// files' first line.
inline constexpr std::string_view kGameName = "washer";

class Constants {
  public:
    static inline int32_t playerId = 0;
    static inline int32_t currentLevel = 0;
    static inline int32_t totalLevels = 16;

    static void SetSinglePlayerLevelData(int32_t selectedLevel);
    static int32_t GetUnlockedLevels();
    static bool IsLevelLocked(int32_t levelNumber);
    // Unlocks the next level only when the level just played is the highest unlocked one.
    static void UnlockNextLevel();
    static void AddCoins(int32_t amount);
};

}  // namespace game
