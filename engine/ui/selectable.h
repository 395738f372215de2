// Widgets the player can operate: the base of buttons, sliders, scrollbars and text
// fields, with the flag that makes them respond at all.
#pragma once

#include "engine/component.h"

namespace engine::ui {

class Selectable : public Component {
  public:
    bool interactable = true;
    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
};

}  // namespace engine::ui
