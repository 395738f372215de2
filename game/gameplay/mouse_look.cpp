#include "game/gameplay/mouse_look.h"

#include "engine/object.h"
#include "engine/time.h"
#include "game/gameplay/input_control.h"

namespace game {

void MouseLook::OnStart() {
    // The level's start pose may tilt the body as well as the camera. The view keeps the
    // whole pitch and the body stands upright, so turning it never rolls the horizon and the
    // walk stays level.
    const float pitch = engine::mathf::DeltaAngle(0, GetTransform().EulerAngles().x);
    if (playerBody) {
        engine::Transform& body = playerBody->GetTransform();
        body.SetEulerAngles({0, body.EulerAngles().y, 0});
    }
    xRotation = engine::mathf::Clamp(pitch, minRotation, maxRotation);
    GetTransform().SetLocalRotation(engine::Quaternion::Euler(xRotation, 0, 0));
}

void MouseLook::OnUpdate() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector2 look = inputControl ? inputControl->look : engine::Vector2{};
    mouseX = look.x * mouseSensitivity * dt;
    mouseY = -look.y * mouseSensitivity * dt;
    // The two minus signs cancel: look.y 1, sensitivity 100 and 0.02 s give mouseY -2, so
    // xRotation rises by 2.
    xRotation = engine::mathf::Clamp(xRotation - mouseY, minRotation, maxRotation);
    GetTransform().SetLocalRotation(engine::Quaternion::Euler(xRotation, 0, 0));
    if (playerBody) playerBody->GetTransform().Rotate(engine::Vector3::Up() * mouseX);
}

}  // namespace game
