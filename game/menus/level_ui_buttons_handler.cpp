/*
 * Dresses one level button. Enabling it draws a new picture, while its number, lock and
 * pressability are set together by SetLevelNumberOfButton. The number kept there is what PlayLevel
 * hands on, so it has to be set before the button is pressed.
 */
#include "game/menus/level_ui_buttons_handler.h"

#include <string>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/constants.h"

namespace game {

void LevelUIButtonsHandler::OnEnable() {
    if (levelSprites.empty() || !levelImage) return;
    // The upper bound is the list's size, so this relies on Range leaving it out: with three
    // pictures, pick is 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(levelSprites.size()));
    levelImage->sprite = levelSprites[static_cast<size_t>(pick)];
}

void LevelUIButtonsHandler::SetLevelNumberOfButton(int32_t levelNumberOfButton, bool isLocked) {
    levelNumber = levelNumberOfButton;
    if (levelNumberText) levelNumberText->text = std::to_string(levelNumberOfButton);
    if (lockObject) lockObject->SetActive(isLocked);
    if (auto* button = GetObject().GetComponent<engine::ui::Button>())
        button->interactable = !isLocked;
}

void LevelUIButtonsHandler::PlayLevel() {
    Constants::SetSinglePlayerLevelData(levelNumber);
}

}  // namespace game
