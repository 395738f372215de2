// Panels the hero screens show for a moment (not enough currency, the buy effect): shown at
// once and put away by a timed sequence of the screen that showed them.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/sequence.h"

namespace engine {
class Object;
}

namespace game {

// The moment both hero screens show such a panel for, in scaled seconds.
inline constexpr float kShownForAWhile = 2.0f;

// Activates `panel` and has `owner` deactivate it `seconds` of scaled time later; `routine`
// holds the wait. Shown again before the wait ends, the panel stays for the full time from
// the latest showing rather than vanishing early.
void ShowForAWhile(engine::Component& owner, engine::SequenceHandle& routine,
                   const engine::Ref<engine::Object>& panel, float seconds = kShownForAWhile);
// For the screen's OnDisable: closing the screen stops the wait, so a panel still waiting
// would stay up and greet the player on the next visit; it goes with the screen instead.
void PutAway(const engine::SequenceHandle& routine, const engine::Ref<engine::Object>& panel);

}  // namespace game
