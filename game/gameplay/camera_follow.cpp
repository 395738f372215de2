#include "game/gameplay/camera_follow.h"

#include "engine/object.h"
#include "engine/time.h"

namespace game {

void CameraFollow::OnLateUpdate() {
    if (!Target || !camTransform) return;
    targetPosition = Target->GetTransform().Position() + Offset;
    const engine::Vector3 from = GetTransform().Position();
    const float dt = engine::Time::deltaTime();
    engine::Vector3 to;
    for (int i = 0; i < 3; ++i)
        to[i] = engine::mathf::SmoothDamp(from[i], targetPosition[i], velocity[i], SmoothTime, dt);
    camTransform->GetTransform().SetPosition(to);
}

}  // namespace game
