// The level-selection panel: one button per level, pressable when unlocked and locked
// otherwise, with a clean picture for passed levels and a dirty one for the rest. Choosing
// a level sets the level to play and opens the hero selection.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/ads/ads_meta_data.h"

namespace engine {
class Object;
namespace ui {
class Button;
class Image;
class Scrollbar;
struct Sprite;
}  // namespace ui
}  // namespace engine

namespace game {

class LevelUIPanelHandler : public engine::Component {
  public:
    AdType adType = AdType::LevelSelectionAd;
    // Index 0 is level 1 in every list; all are at least as long as allLevels.
    std::vector<engine::Ref<engine::ui::Button>> allLevels;
    std::vector<engine::Ref<engine::ui::Image>> allLevelImages;
    std::vector<engine::Ref<engine::Object>> lockObjects;
    std::vector<std::shared_ptr<engine::ui::Sprite>> allDirtyImages;
    std::vector<std::shared_ptr<engine::ui::Sprite>> allCleanImages;
    int32_t unlockedLevels = 0;  // refreshed on every enable
    engine::Ref<engine::ui::Scrollbar> scrollbar;
    engine::Ref<engine::Object> weaponSelection;

    // Button of each level, bound to its 1-based number.
    void SelectLevel(int32_t levelNumber);
    int32_t GetUnlockedLevels() const;

  protected:
    void OnEnable() override;

  private:
    void RefreshButtons();
    void ScrollToStart();
};

}  // namespace game
