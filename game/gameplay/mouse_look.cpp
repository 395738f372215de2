/*
 * Splits the look input in two: pitch accumulates in xRotation and is clamped, while yaw is
 * applied to the body as a per-frame turn.
 */
#include "game/gameplay/mouse_look.h"

#include "engine/object.h"
#include "engine/time.h"
#include "game/gameplay/input_control.h"

namespace game {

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
