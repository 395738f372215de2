// A card that stands beside the medium rectangle while one is on the screen, and in the
// middle when none is (the rectangle sits at the bottom left).
#pragma once

#include "engine/component.h"

namespace content {

// How far right of the middle such a card stands while the rectangle shows, in canvas units.
inline constexpr float kBesideRectangle = 360;

class BesideTheRectangle : public engine::Component {
  protected:
    void OnLateUpdate() override;
    void OnEnable() override { OnLateUpdate(); }
};

}  // namespace content
