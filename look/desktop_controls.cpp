#include "look/desktop_controls.h"

#include <algorithm>
#include <iterator>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/time.h"
#include "game/gameplay/controls.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/input_control.h"

namespace look {

void NozzleKeys::OnUpdate() {
    game::GameController* c = controller.Get();
    // Paused or done, the buttons are under a screen a finger could not reach them through.
    if (!c || c->isGameCompleted || !(engine::Time::timeScale() > 0)) return;
    const int count =
        static_cast<int>(std::min(std::size(game::kNozzleActions), c->nozelData.size()));
    for (int i = 0; i < count; ++i)
        if (engine::Input::GetButtonDown(game::kNozzleActions[i])) c->SelectNozel(i);
    // Only where the turn button shows, as a finger can press it only there.
    if (engine::Input::GetButtonDown(game::kTurnNozzleAction) && c->nozelRotateButton &&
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
    inputControl->LookInput({engine::Input::GetAxis(game::kLookXAxis) / dt,
                             -engine::Input::GetAxis(game::kLookYAxis) / dt});
}

}  // namespace look
