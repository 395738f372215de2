/*
 * Moves the preview camera a little each frame toward the pose object picked by hero index.
 * Enabling the component picks pose 0, and ChangeCameraPosition only changes the target; OnUpdate
 * does the moving.
 */
#include "game/heroes/wrestler_selection_camera.h"

#include "engine/log.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/time.h"

namespace game {

void WrestlerSelectionCamera::OnEnable() {
    ChangeCameraPosition(0);
}

void WrestlerSelectionCamera::ChangeCameraPosition(int32_t playerIndex) {
    if (playerIndex < 0 || static_cast<size_t>(playerIndex) >= allPosition.size()) {
        // A hero without a pose keeps the camera on its way to the last one.
        engine::Log::Warning(engine::Str("heroes: the preview camera has no pose ", playerIndex,
                                         " (", allPosition.size(), " poses)"));
        return;
    }
    currentWrestler = playerIndex;
    desiredPosition = allPosition[static_cast<size_t>(playerIndex)];
}

void WrestlerSelectionCamera::OnUpdate() {
    engine::Object* camera = wrestlerCamera.Get();
    const engine::Object* pose = desiredPosition.Get();
    // Also covers a camera with no poses at all, where desiredPosition was never set.
    if (!camera || !pose) return;
    engine::Transform& from = camera->GetTransform();
    const engine::Transform& to = pose->GetTransform();
    const float dt = engine::Time::deltaTime();
    from.SetPosition(engine::Vector3::MoveTowards(from.Position(), to.Position(), moveSpeed * dt));
    // Takes a share of what is left, so the turn slows as it nears the pose: at speed 2 and a 0.05
    // second frame, a tenth of it.
    from.SetRotation(engine::Quaternion::Lerp(from.Rotation(), to.Rotation(), dt * rotateSpeed));
}

}  // namespace game
