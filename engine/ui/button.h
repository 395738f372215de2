// UI button: runs its click listeners when clicked, by the pointer or from code, while it
// is interactable.
#pragma once

#include "engine/event.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
  public:
    UIEvent<> onClick;

    // A click from code, with the same rules as one from the pointer.
    void Press() {
        if (!IsInteractable()) return;
        AnyPressed().Invoke();
        onClick.Invoke();
    }
    // Raised by every press of any button, before its own listeners: for what all buttons
    // share (their click sound), whichever screen built them.
    static Event<>& AnyPressed();
    void OnPointerClick(PointerEventData&) override { Press(); }
};

}  // namespace engine::ui
