/*
 * Redraws the whole level list from the unlocked count on each enable, then asks for the panel's
 * interstitial. The redraw also schedules a delayed scroll back to the start. A press goes through
 * SelectLevel, which stores the level before it shows the next panel, so that panel opens with the
 * choice already made.
 */
#include "game/menus/level_ui_panel_handler.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "game/ads/screen_ads.h"
#include "game/progress/constants.h"

namespace game {
namespace {

// After the buttons are laid out the list is put back at its start.
constexpr float kScrollResetDelay = 0.25f;
// Below the scrollbar's range: it rests at the start whatever the range.
constexpr float kScrollStart = -3.0f;

// An index past the end and an empty reference both give null, so callers need one test for either
// case.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

}  // namespace

void LevelUIPanelHandler::OnEnable() {
    RefreshButtons();
    screen_ads::ShowInterstitial(adType);
}

int32_t LevelUIPanelHandler::GetUnlockedLevels() const {
    return Constants::GetUnlockedLevels();
}

void LevelUIPanelHandler::RefreshButtons() {
    unlockedLevels = GetUnlockedLevels();
    const size_t count = allLevels.size();
    if (allLevelImages.size() < count || lockObjects.size() < count ||
        allDirtyImages.size() < count || allCleanImages.size() < count)
        engine::Log::Error(engine::Str("menus: the level selection has ", count,
                                       " buttons but fewer pictures or locks; the rest keep "
                                       "their look"));
    for (size_t i = 0; i < count; ++i) {
        // List positions count from 0 and levels from 1, so entry 0 is compared with the unlocked
        // count as level 1.
        const auto level = static_cast<int32_t>(i) + 1;
        if (engine::ui::Button* button = allLevels[i].Get())
            button->interactable = level <= unlockedLevels;
        if (engine::Object* lock = At(lockObjects, i)) lock->SetActive(level > unlockedLevels);
        if (engine::ui::Image* image = At(allLevelImages, i)) {
            // The newest unlocked level can be played but is not passed yet. With unlockedLevels
            // at 3, levels 1 and 2 are clean, level 3 is pressable but dirty, and level 4 is
            // locked and dirty.
            const auto& pictures = level < unlockedLevels ? allCleanImages : allDirtyImages;
            if (i < pictures.size()) image->sprite = pictures[i];
        }
    }
    Invoke(&LevelUIPanelHandler::ScrollToStart, kScrollResetDelay);
}

void LevelUIPanelHandler::ScrollToStart() {
    if (scrollbar) scrollbar->SetValue(kScrollStart);
}

void LevelUIPanelHandler::SelectLevel(int32_t levelNumber) {
    Constants::SetSinglePlayerLevelData(levelNumber);
    if (weaponSelection) weaponSelection->SetActive(true);
}

}  // namespace game
