// The ring at the centre of the screen the spray goes to: green while it is on dirt that
// still counts, grey over clean or unwashable surfaces (and over nothing), hidden once the
// level is complete so it never shows through the level's end screens.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace game {
class GameController;
}

namespace content {

class Crosshair : public engine::Component {
  public:
    engine::Ref<game::GameController> controller;
    engine::Color overDirt{0.35f, 1.0f, 0.45f, 0.95f};
    engine::Color elsewhere{0.78f, 0.8f, 0.82f, 0.7f};

    // Whether the aim is on a texel that still counts as dirt, as of the last frame.
    bool OverDirt() const { return overDirt_; }

  protected:
    // After the controller has aimed this frame.
    void OnLateUpdate() override;

  private:
    bool overDirt_ = false;
};

}  // namespace content
