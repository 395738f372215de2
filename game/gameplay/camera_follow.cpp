#include "game/gameplay/camera_follow.h"

#include "engine/object.h"
#include "engine/time.h"

namespace game {

void CameraFollow::OnLateUpdate() {
    if (!Target || !camTransform) return;
    targetPosition = Target->GetTransform().Position() + Offset;
    // One spring on the whole vector: the carried speed and the no-overshoot stop act on the
    // position as a point, not on each axis apart.
    camTransform->GetTransform().SetPosition(
        engine::Vector3::SmoothDamp(GetTransform().Position(), targetPosition, velocity, SmoothTime,
                                    engine::Time::deltaTime()));
}

}  // namespace game
