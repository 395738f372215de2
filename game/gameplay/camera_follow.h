// Keeps a camera on a target with an offset, eased by a critically damped spring after all
// per-frame movement is done.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {
class Object;
}

namespace game {

class CameraFollow : public engine::Component {
  public:
    engine::Ref<engine::Object> Target;
    engine::Ref<engine::Object> camTransform;
    engine::Vector3 Offset;
    float SmoothTime = 0.3f;
    engine::Vector3 velocity;
    engine::Vector3 targetPosition;

  protected:
    void OnLateUpdate() override;
};

}  // namespace game
