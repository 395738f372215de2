/*
 * Keeps the chosen level in static fields and takes unlocked levels and coins from the XMLData
 * instance, looked up afresh on each call because it may be null.
 */
#include "game/progress/constants.h"

#include "engine/statics.h"
#include "game/progress/xml_data.h"

namespace game {
namespace {

// These values repeat the initializers in the class, so change both together.
const engine::StaticReset kStaticsReset([] {
    Constants::playerId = 0;
    Constants::currentLevel = 0;
    Constants::totalLevels = 16;
});

}  // namespace

void Constants::SetSinglePlayerLevelData(int32_t selectedLevel) {
    currentLevel = selectedLevel;
}

int32_t Constants::GetUnlockedLevels() {
    XMLData* data = XMLData::instance.Get();
    return data ? data->unlockLevels : 1;
}

bool Constants::IsLevelLocked(int32_t levelNumber) {
    XMLData* data = XMLData::instance.Get();
    return !data || data->unlockLevels < levelNumber;
}

void Constants::UnlockNextLevel() {
    XMLData* data = XMLData::instance.Get();
    if (!data) return;
    // Compared with the loaded progress, not the starting values.
    data->WhenLoaded([data, level = currentLevel] {
        if (level < totalLevels && data->unlockLevels == level) {
            data->unlockLevels = level + 1;
            data->SaveGame();
        }
    });
}

void Constants::AddCoins(int32_t amount) {
    if (XMLData* data = XMLData::instance.Get()) data->AddCoins(amount);
}

}  // namespace game
