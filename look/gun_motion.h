// The held gun's motion: a small, quick recoil while it sprays, and down out of the way while
// something stands within the controller's obstacle distance (the gun animator's "GunOff").
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {
class Animator;
}
namespace game {
class GameController;
}

namespace look {

class GunMotion : public engine::Component {
  public:
    engine::Ref<game::GameController> controller;
    engine::Ref<engine::Animator> animator;  // the controller's gun animator
    // While spraying the gun sits this far back and this many degrees up, trembling a little
    // around it as the pressure pulses.
    float recoilBack = 0.03f;
    float recoilPitch = 2.5f;
    float trembleHertz = 14;
    // Near an obstacle the gun drops this far and tilts down this many degrees.
    float loweredDrop = 0.22f;
    float loweredPitch = 35;
    // How quickly the gun follows (per second; higher is snappier).
    float follow = 14;

    // 0 at rest, 1 fully recoiled / lowered.
    float Recoil() const { return recoil_; }
    float Lowered() const { return lowered_; }

  protected:
    void OnStart() override;
    void OnLateUpdate() override;

  private:
    engine::Vector3 restPosition_;
    engine::Quaternion restRotation_;
    float recoil_ = 0, lowered_ = 0, time_ = 0;
};

// A nozzle's tip rolls a quarter turn while its nozzle is the one in use and turned, so a
// fan's blade shows which way the sheet of water lies.
class NozzleRoll : public engine::Component {
  public:
    engine::Ref<game::GameController> controller;
    int nozzle = 0;  // its index in the controller's nozzles
    float degreesPerSecond = 720;

  protected:
    void OnLateUpdate() override;

  private:
    float roll_ = 0;
};

}  // namespace look
