/*
 * Poses the held gun and the nozzle tips in the late update, from the controller's state. The
 * gun's offset is added afresh to the rest pose taken in OnStart, so it cannot build up over
 * frames.
 */
#include "look/gun_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/time.h"
#include "game/gameplay/game_controller.h"

namespace look {

void GunMotion::OnStart() {
    restPosition_ = GetTransform().LocalPosition();
    restRotation_ = GetTransform().LocalRotation();
}

void GunMotion::OnLateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (!(dt > 0)) return;  // paused: the gun holds still
    const game::GameController* c = controller.Get();
    const bool spraying = c && c->isPaintButtonPress && !c->isGameCompleted;
    const bool blocked = animator && animator->GetBool("GunOff");
    // Frame-rate independent easing toward where the gun should be.
    const float k = 1 - std::exp(-follow * dt);
    // k is the share of the remaining gap closed this frame: with follow 14 and a frame of 1/60 s
    // it is about 0.21, so recoil_ runs 0, 0.21, 0.37 while spraying.
    recoil_ += ((spraying ? 1.0f : 0.0f) - recoil_) * k;
    lowered_ += ((blocked ? 1.0f : 0.0f) - lowered_) * k;
    time_ += dt;

    // Scaled by recoil_, so it dies away with the recoil. At full recoil the gun sits 0.0225 to
    // 0.0375 back for a recoilBack of 0.03.
    const float tremble = 0.25f * std::sin(time_ * trembleHertz * 2 * engine::kPi) * recoil_;
    const float back = recoilBack * (recoil_ + tremble);
    const engine::Vector3 offset{0, -loweredDrop * lowered_, -back};
    const float pitch = -recoilPitch * (recoil_ + tremble) + loweredPitch * lowered_;
    GetTransform().SetLocalPosition(restPosition_ + offset);
    GetTransform().SetLocalRotation(restRotation_ * engine::Quaternion::Euler(pitch, 0, 0));
}

void NozzleRoll::OnLateUpdate() {
    const game::GameController* c = controller.Get();
    const bool turned = c && c->currentNozelIndex == nozzle && c->isNozelRotated;
    const float target = turned ? 90.0f : 0.0f;
    const float step = degreesPerSecond * engine::Time::deltaTime();
    // The min and max stop the roll exactly on the target; at 720 degrees per second a quarter
    // turn takes 0.125 s.
    roll_ = roll_ < target ? std::min(target, roll_ + step) : std::max(target, roll_ - step);
    GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, roll_));
}

}  // namespace look
