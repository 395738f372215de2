#include "engine/character_controller.h"

#include <algorithm>
#include <vector>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/time.h"

namespace engine {

namespace {

// Room kept between the capsule and what it touches, so resting contact stays stable.
constexpr float kSkin = 1e-3f;
constexpr int kResolveIterations = 4;

}  // namespace

void CharacterController::Segment(Vector3 position, Vector3& a, Vector3& b) const {
    const Transform& t = GetTransform();
    const Vector3 c = position + t.Rotation() * center;
    const float half = std::max(0.0f, height * 0.5f - radius);
    const Vector3 up = t.Up();
    a = c - up * half;
    b = c + up * half;
}

uint32_t CharacterController::Resolve(const std::vector<Candidate>& candidates, Vector3& position,
                                      Vector3& motionLeft, bool mayStep) const {
    uint32_t flags = kCollisionNone;
    const float groundCos = std::cos(slopeLimit * kDeg2Rad);
    const Vector3 up = GetTransform().Up();
    std::vector<CapsuleContact> contacts;
    for (int iteration = 0; iteration < kResolveIterations; ++iteration) {
        Vector3 a, b;
        Segment(position, a, b);
        contacts.clear();
        Bounds reach = Bounds::FromMinMax(Vector3::Min(a, b), Vector3::Max(a, b));
        reach.extents += Vector3::One() * (radius + kSkin);
        for (const Candidate& c : candidates) {
            if (!c.bounds.Intersects(reach)) continue;
            c.collider->CapsuleContacts(a, b, radius + kSkin, contacts);
        }
        if (contacts.empty()) break;
        // Deepest first; later contacts are re-measured after the push.
        const auto deepest = std::max_element(
            contacts.begin(), contacts.end(),
            [](const CapsuleContact& x, const CapsuleContact& y) { return x.depth < y.depth; });
        const CapsuleContact c = *deepest;
        if (c.depth <= kSkin * 0.5f) break;
        const float facing = Vector3::Dot(c.normal, up);
        // A low ledge met from the side while walking on the ground is stepped onto.
        const float ledge = Vector3::Dot(c.point - (a - up * radius), up);
        if (mayStep && facing < groundCos && facing > -0.7f && ledge > kSkin &&
            ledge <= stepOffset) {
            position += up * (ledge + kSkin);
            flags |= kCollisionBelow;
            continue;
        }
        position += c.normal * (c.depth - kSkin * 0.5f);
        // What is left of this step no longer runs into the surface: that is the slide.
        const float into = Vector3::Dot(motionLeft, c.normal);
        if (into < 0.0f) motionLeft -= c.normal * into;
        if (facing >= groundCos)
            flags |= kCollisionBelow;
        else if (facing <= -0.7f)
            flags |= kCollisionAbove;
        else
            flags |= kCollisionSides;
    }
    return flags;
}

uint32_t CharacterController::Move(Vector3 motion) {
    Transform& t = GetTransform();
    const Vector3 start = t.Position();
    Vector3 position = start;
    uint32_t flags = kCollisionNone;
    // Sub-steps no longer than a fraction of the radius keep thin walls from being crossed.
    const float stepLength = std::max(1e-3f, radius * 0.25f);
    Vector3 remaining = motion;
    const int maxSteps = 256;
    // The colliders this move can reach at all, looked up once: everything within the travel
    // (plus room for steps and pushes) of where the capsule starts.
    std::vector<Candidate> candidates;
    {
        Vector3 a, b;
        Segment(start, a, b);
        const float travel = std::min(motion.Magnitude(), stepLength * maxSteps);
        Bounds region = Bounds::FromMinMax(Vector3::Min(a, b), Vector3::Max(a, b));
        region.extents +=
            Vector3::One() * (radius + kSkin + travel + std::max(0.0f, stepOffset) + radius);
        for (Collider* c : Collider::Active()) {
            if (c->isTrigger || !c->IsAlive() || !c->IsActiveAndEnabled()) continue;
            if (&c->GetObject() == &GetObject() || !c->GetObject().IsAlive()) continue;
            if (!LayerInMask(c->GetObject().Layer(), collisionMask)) continue;
            const Bounds bounds = c->WorldBounds();
            if (bounds.Intersects(region)) candidates.push_back({c, bounds});
        }
    }
    for (int step = 0; step < maxSteps && remaining.SqrMagnitude() > 1e-14f; ++step) {
        const float len = remaining.Magnitude();
        const Vector3 delta = len > stepLength ? remaining * (stepLength / len) : remaining;
        Vector3 rest = remaining - delta;
        position += delta;
        const uint32_t stepFlags =
            Resolve(candidates, position, rest, isGrounded_ || (flags & kCollisionBelow));
        flags |= stepFlags;
        remaining = rest;
    }
    t.SetPosition(position);
    flags_ = flags;
    isGrounded_ = (flags & kCollisionBelow) != 0;
    const float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? (position - start) / dt : Vector3{};
    return flags;
}

}  // namespace engine
