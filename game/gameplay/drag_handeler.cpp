#include "game/gameplay/drag_handeler.h"

#include "game/gameplay/smooth_mouse_look.h"

namespace game {

void DragHandeler::OnPointerDown(engine::ui::PointerEventData& eventData) {
    // The event system keeps one live record per pointer; holding it lets us read the
    // finger's movement every frame, not only in frames with an event.
    pointerData = eventData.weak_from_this().lock();
    isTraking = true;
}

void DragHandeler::OnPointerUp(engine::ui::PointerEventData&) {
    isTraking = false;
    pointerData = nullptr;
}

void DragHandeler::OnUpdate() {
    if (!MouseLook) return;
    if (isTraking && pointerData)
        MouseLook->setPointer(pointerData->delta);
    else
        MouseLook->setPointer({0, 0});
}

}  // namespace game
