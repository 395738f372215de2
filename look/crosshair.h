// The ring at the centre of the screen the spray goes to: green while it is on dirt that
// still counts, grey over clean or unwashable surfaces (and over nothing), hidden once the
// level is complete so it never shows through the level's end screens. For a nozzle that
// turns (the fan) two marks beside it show which way its sheet of water lies.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {
class Texture2D;
namespace ui {
class Image;
}
}  // namespace engine
namespace game {
class GameController;
}

namespace look {

class Crosshair : public engine::Component {
  public:
    engine::Ref<game::GameController> controller;
    engine::Color overDirt{0.35f, 1.0f, 0.45f, 0.95f};
    engine::Color elsewhere{0.78f, 0.8f, 0.82f, 0.7f};
    // The fan's marks, upright and on their side (the controller's turned nozzle).
    engine::Ref<engine::ui::Image> fanMarks;
    std::shared_ptr<engine::Texture2D> uprightMarks, acrossMarks;

    // Whether the aim is on a texel that still counts as dirt, as of the last frame.
    bool OverDirt() const { return overDirt_; }

  protected:
    // After the controller has aimed this frame.
    void OnLateUpdate() override;

  private:
    bool overDirt_ = false;
};

}  // namespace look
