// The character controller: a capsule moved by Move(), which slides along the colliders it
// meets instead of passing through them and reports whether it stands on the ground.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Collider;

enum CollisionFlags : uint32_t {
    kCollisionNone = 0,
    kCollisionSides = 1,
    kCollisionAbove = 2,
    kCollisionBelow = 4,
};

class CharacterController : public Component {
  public:
    // Capsule along the object's up axis, in local units around `center`.
    float height = 2.0f;
    float radius = 0.5f;
    Vector3 center;
    // Steepest slope, in degrees, that still counts as ground.
    float slopeLimit = 45.0f;
    // Ledges up to this height are climbed while moving on the ground.
    float stepOffset = 0.3f;
    // Layers that block the capsule.
    int collisionMask = ~0;

    // Moves by `motion` (world units), sliding along what it hits. Returns where it touched.
    uint32_t Move(Vector3 motion);
    bool IsGrounded() const { return isGrounded_; }
    uint32_t Flags() const { return flags_; }
    // The displacement of the last Move divided by the frame time.
    Vector3 Velocity() const { return velocity_; }

  private:
    struct Candidate {
        Collider* collider;
        Bounds bounds;  // world space, taken once per move
    };
    // World end points of the capsule's centre line.
    void Segment(Vector3 position, Vector3& a, Vector3& b) const;
    // Pushes `position` out of every collider, climbing low ledges when mayStep; returns the
    // flags of the contacts.
    uint32_t Resolve(const std::vector<Candidate>& candidates, Vector3& position,
                     Vector3& motionLeft, bool mayStep) const;

    bool isGrounded_ = false;
    uint32_t flags_ = kCollisionNone;
    Vector3 velocity_;
};

}  // namespace engine
