#include "game/gameplay/drag_handeler.h"

#include "game/gameplay/smooth_mouse_look.h"

namespace game {

void DragHandeler::OnPointerDown(engine::ui::PointerEventData& eventData) {
    pointerData = &eventData;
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
