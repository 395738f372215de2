// Walks the player body with its character controller: joystick input along the body's own
// axes (a diagonal no faster than straight on), and gravity that keeps the body pressed to
// the ground. There is no jump.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {
class CharacterController;
class Object;
}  // namespace engine

namespace game {

class InputControl;

class PlayerMovement : public engine::Component {
  public:
    engine::Ref<engine::CharacterController> controller;
    float speed = 12;  // metres a second at a full press
    float gravity = -9.81f;
    float jumpHeight = 3;                     // unused: the game has no jump
    engine::Ref<engine::Object> groundCheck;  // at the feet; a child of the body
    float groundDistance = 0.4f;
    int groundMask = ~0;
    engine::Vector3 velocity;  // only y is used: the fall speed
    bool isGrounded = false;
    engine::Ref<InputControl> inputControl;
    float x = 0;
    float z = 0;
    engine::Vector3 move;

  protected:
    void OnUpdate() override;
};

}  // namespace game
