// The smoothed first-person look on the camera: drag or axis input turns yaw and pitch
// (pitch clamped), the view eases toward the target, and the player body follows the yaw.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {
class Object;
}

namespace game {

class InputControl;
class DragHandeler;

class SmoothMouseLook : public engine::Component {
  public:
    engine::Ref<InputControl> InputComponent;
    engine::Ref<engine::Object> playerObj;
    float sensitivity = 4;
    float sensitivityAmt = 4;
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -85;
    float maximumY = 85;
    float rotationX = 0;
    float rotationY = 0;
    engine::Quaternion xQuaternion;
    engine::Quaternion yQuaternion;
    float inputY = 0;
    float horizontalDelta = 0;
    float smoothSpeed = 0.35f;
    float playerMovedTime = 0;
    engine::Quaternion originalRotation;
    engine::Ref<engine::Object> myTransform;
    float recoilX = 0;
    float recoilY = 0;
    bool dzAiming = false;
    bool invertVerticalLook = false;
    bool thirdPerson = false;
    bool tpIdleCamRotate = false;
    engine::Vector2 UIVector;
    engine::Vector2 previousUiVector;
    bool OnUI = true;
    float MouseX = 0;
    float MouseY = 0;
    bool canAim = false;
    engine::Ref<DragHandeler> dragHandeler;
    bool isDragStopped = false;
    engine::Ref<engine::Object> playerBody;

    // Fed every frame by the drag area with the finger's movement; an unchanged value
    // means the finger rests (or is gone), which freezes the view.
    void setPointer(engine::Vector2 value);
    // Remainder of angle / 360 keeping the sign, clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void FollowYaw();
};

}  // namespace game
