/*
 * Shows a panel and hides it again through a sequence run by the owner, whose handle lets a later
 * showing or PutAway find the wait.
 */
#include "game/heroes/shown_for_a_while.h"

#include "engine/object.h"

namespace game {
namespace {

engine::Sequence DeactivateAfter(engine::Ref<engine::Object> panel, float seconds) {
    co_await engine::Wait(seconds);
    if (engine::Object* o = panel.Get()) o->SetActive(false);
}

}  // namespace

void ShowForAWhile(engine::Component& owner, engine::SequenceHandle& routine,
                   const engine::Ref<engine::Object>& panel, float seconds) {
    // Without this, a panel shown for 2 seconds and again at 1.5 would vanish at 2 instead of 3.5.
    owner.StopSequence(routine);
    engine::Object* o = panel.Get();
    if (!o) return;
    o->SetActive(true);
    routine = owner.StartSequence(DeactivateAfter(panel, seconds));
}

void PutAway(const engine::SequenceHandle& routine, const engine::Ref<engine::Object>& panel) {
    if (!routine.IsRunning()) return;
    if (engine::Object* o = panel.Get()) o->SetActive(false);
}

}  // namespace game
