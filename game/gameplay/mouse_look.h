// A plain first-person look without smoothing: the camera (a child of the body) pitches, the
// body turns. The look for a mouse: the same drag back always returns to the same view.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Object;
}

namespace game {

class InputControl;

class MouseLook : public engine::Component {
  public:
    float mouseSensitivity = 100;
    engine::Ref<engine::Object> playerBody;
    float xRotation = 0;
    engine::Ref<InputControl> inputControl;
    float minRotation = -90;
    float maxRotation = 90;
    float mouseX = 0;
    float mouseY = 0;

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
