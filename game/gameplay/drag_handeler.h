// The look drag area: a UI element that takes the finger's presses and drags and tells the
// smoothed look, every frame, how far the finger moved (nothing while no finger is down).
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/pointer_events.h"

namespace game {

class SmoothMouseLook;

class DragHandeler : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
  public:
    bool isTraking = false;
    // The press that is being tracked; its movement delta is read live every frame.
    std::shared_ptr<engine::ui::PointerEventData> pointerData;
    float magni = 10;  // unused
    engine::Ref<SmoothMouseLook> MouseLook;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    // Nothing to do; having them makes the element a drag target.
    void OnDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData&) override {}

  protected:
    void OnUpdate() override;
};

}  // namespace game
