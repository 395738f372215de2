// The gameplay scene's controls for a mouse and keyboard, where the touch controls stay off
// screen: the nozzle keys and the mouse's drag as the look's input.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace game {
class GameController;
class InputControl;
}  // namespace game

namespace look {

// Picks the nozzles and turns them as their on-screen buttons do, from the nozzle actions the
// desktop's keys hold (game::DesktopControls).
class NozzleKeys : public engine::Component {
  public:
    engine::Ref<game::GameController> controller;

  protected:
    void OnUpdate() override;
};

// The drag ("Mouse X" / "Mouse Y", pixels this frame, up positive) as the walk's look input,
// in pixels per second: MouseLook multiplies by the frame time, so a pixel of drag turns the
// view by the same angle at any frame rate, and dragging back returns it exactly.
class MouseLookBinding : public engine::Component {
  public:
    engine::Ref<game::InputControl> inputControl;

  protected:
    void OnUpdate() override;
};

}  // namespace look
