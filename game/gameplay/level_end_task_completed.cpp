/*
 * Enabling the object starts a timed sequence; with no level-complete screen set, the panel still
 * closes after the wait.
 */
#include "game/gameplay/level_end_task_completed.h"

#include "engine/object.h"

namespace game {

void LevelEndTaskCompleted::OnEnable() {
    routine = StartSequence(ShowLevelComplete());
}

engine::Sequence LevelEndTaskCompleted::ShowLevelComplete() {
    co_await engine::Wait(kHandOverDelay);
    if (engine::Object* screen = levelCompleteObject.Get()) screen->SetActive(true);
    StopSequence(routine);
    GetObject().SetActive(false);
}

}  // namespace game
