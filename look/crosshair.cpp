/*
 * Each late update takes the controller's aim, asks the change counter of the surface under it
 * whether the aimed texel is still unmatched, and colours the ring from the answer. The fan's
 * marks are set after the ring because they copy its colour.
 */
#include "look/crosshair.h"

#include "engine/object.h"
#include "engine/texture.h"
#include "engine/ui/image.h"
#include "game/gameplay/game_controller.h"
#include "paint/change_counter.h"
#include "paint/paintable.h"

namespace look {

namespace {

// The washable surface under the aim and its counter, when both take part.
paint::ChangeCounter* CountedSurface(const game::GameController& c) {
    // Nothing hit, a missing component and a disabled one all give null, which the caller takes as
    // not dirt.
    engine::Object* target = c.hittingObject.Get();
    if (!target) return nullptr;
    const auto* paintable = target->GetComponent<paint::Paintable>();
    auto* counter = target->GetComponent<paint::ChangeCounter>();
    if (!paintable || !paintable->Enabled() || !counter || !counter->Enabled()) return nullptr;
    return counter;
}

}  // namespace

void Crosshair::OnLateUpdate() {
    auto* ring = GetObject().GetComponent<engine::ui::Image>();
    const game::GameController* c = controller.Get();
    if (!ring || !c) return;
    ring->SetEnabled(!c->isGameCompleted);
    paint::ChangeCounter* counter = CountedSurface(*c);
    overDirt_ = counter && counter->IsUnmatchedAt(c->AimHit().textureCoord);
    ring->color = overDirt_ ? overDirt : elsewhere;

    if (engine::ui::Image* marks = fanMarks.Get()) {
        const int n = c->currentNozelIndex;
        // The index is checked against both ends before it is used, so -1 or an index past the
        // list merely hides the marks.
        const bool fan = n >= 0 && n < static_cast<int>(c->nozelData.size()) &&
                         c->nozelData[static_cast<size_t>(n)].canRotate;
        marks->SetEnabled(fan && !c->isGameCompleted);
        marks->color = ring->color;
        const auto& texture = c->isNozelRotated ? acrossMarks : uprightMarks;
        // Compared first, so a new sprite is allocated when the nozzle turns and not on each
        // frame.
        if (!marks->sprite || marks->sprite->texture != texture)
            marks->sprite = std::make_shared<engine::ui::Sprite>(
                engine::ui::Sprite{.name = texture ? texture->name : "", .texture = texture});
    }
}

}  // namespace look
