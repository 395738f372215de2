// A level button's own parts: its number, its lock and a picture drawn at random from its
// pictures each time it is shown.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Object;
namespace ui {
class Image;
class Text;
struct Sprite;
}  // namespace ui
}  // namespace engine

namespace game {

class LevelUIButtonsHandler : public engine::Component {
  public:
    int32_t levelNumber = -1;
    engine::Ref<engine::Object> lockObject;
    engine::Ref<engine::ui::Text> levelNumberText;
    std::vector<std::shared_ptr<engine::ui::Sprite>> levelSprites;
    engine::Ref<engine::ui::Image> levelImage;

    // Button: makes this button's level the one to play.
    void PlayLevel();
    void SetLevelNumberOfButton(int32_t levelNumberOfButton, bool isLocked);

  protected:
    void OnEnable() override;
};

}  // namespace game
