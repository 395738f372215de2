// Marks a menu panel as one of the screen stack's: when the panel opens it pushes itself on
// the registered stack (or finds itself there already).
#pragma once

#include "engine/component.h"

namespace game {

class AddUiPanel : public engine::Component {
  protected:
    void OnEnable() override;
};

}  // namespace game
