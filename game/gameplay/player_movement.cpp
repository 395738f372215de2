#include "game/gameplay/player_movement.h"

#include "engine/character_controller.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "game/gameplay/input_control.h"

namespace game {

void PlayerMovement::OnUpdate() {
    const engine::Vector3 feet =
        groundCheck ? groundCheck->GetTransform().Position() : GetTransform().Position();
    isGrounded = engine::Physics::CheckSphere(feet, groundDistance, groundMask);
    // Resting on the ground: a small constant push instead of a fall speed that keeps growing.
    if (isGrounded && velocity.y < 0) velocity.y = -2.0f;

    const engine::Vector2 input = inputControl ? inputControl->move : engine::Vector2{};
    x = engine::mathf::Clamp(input.x, -1.0f, 1.0f);
    z = engine::mathf::Clamp(input.y, -1.0f, 1.0f);

    const float dt = engine::Time::deltaTime();
    move = GetTransform().Right() * x + GetTransform().Forward() * z;
    // Two keys (or a square pad's corner) ask for (1, 1): the walk is held to a full press,
    // so a diagonal is no faster than straight on. A round joystick never reaches past it.
    if (move.SqrMagnitude() > 1) move = move.Normalized();
    if (controller) controller->Move(move * speed * dt);

    velocity.y += gravity * dt;
    if (controller) controller->Move(velocity * dt);
}

}  // namespace game
