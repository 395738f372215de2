#include "look/desktop_controls.h"

#include <algorithm>
#include <iterator>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/time.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/input_control.h"

namespace look {

namespace {
// In nozzle order; the desktop's input layer holds them while the keys are down.
constexpr const char* kNozzleButtons[] = {"Nozzle 1", "Nozzle 2", "Nozzle 3"};
constexpr const char* kTurnButton = "Turn Nozzle";
}  // namespace

void NozzleKeys::OnUpdate() {
    game::GameController* c = controller.Get();
    // Paused or done, the buttons are under a screen a finger could not reach them through.
    if (!c || c->isGameCompleted || !(engine::Time::timeScale() > 0)) return;
    const int count = static_cast<int>(std::min(std::size(kNozzleButtons), c->nozelData.size()));
    for (int i = 0; i < count; ++i)
        if (engine::Input::GetButtonDown(kNozzleButtons[i])) c->SelectNozel(i);
    // Only where the turn button shows, as a finger can press it only there.
    if (engine::Input::GetButtonDown(kTurnButton) && c->nozelRotateButton &&
        c->nozelRotateButton->ActiveSelf())
        c->RotateNozel();
}

void MouseLookBinding::OnUpdate() {
    if (!inputControl) return;
    const float dt = engine::Time::deltaTime();
    // Paused (time scale 0) the view holds still, as the look would leave it anyway.
    if (!(dt > 0)) {
        inputControl->LookInput({});
        return;
    }
    // MouseLook pitches down for a positive look.y, the drag's axis is up-positive: a drag
    // upwards looks up, as a finger's does.
    inputControl->LookInput(
        {engine::Input::GetAxis("Mouse X") / dt, -engine::Input::GetAxis("Mouse Y") / dt});
}

}  // namespace look
