// The water between the nozzle and the spot it hits: a translucent stream whose shape follows
// the nozzle (a narrow jet, a flat fan, a wide cone), stretched every frame from the nozzle to
// where the centre ray meets the scene, and the nozzle's splash moved onto that spot.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/mesh.h"
#include "engine/ref.h"

namespace engine {
class Object;
class ParticleSystem;
}  // namespace engine
namespace game {
class GameController;
}

namespace look {

class WetSheen;

// Half-widths of the stream's cross-section (x across, y up in the nozzle's frame) where it
// leaves the nozzle and where it lands; an ellipse, so a fan is a flat one.
struct StreamShape {
    engine::Vector2 atNozzle;
    engine::Vector2 atSpot;
};

// A tube along +z from 0 to 1 with that cross-section, seen from inside and out; u runs
// around it, v along it.
std::shared_ptr<engine::Mesh> MakeStreamMesh(const StreamShape& shape, int segments = 18);

class WaterStream : public engine::Component {
  public:
    engine::Ref<game::GameController> controller;
    engine::Ref<engine::Object> splash;  // the nozzle's impact effect
    engine::Ref<WetSheen> sheen;         // wets where the water lands
    // Droplets flying along the stream, from the nozzle as far as the spot.
    engine::Ref<engine::ParticleSystem> droplets;
    float reach = 30;          // how far the water flies when the centre ray meets nothing
    float splashLift = 0.04f;  // the splash sits this far off the surface

    // Where the stream landed this frame, and whether it met a surface.
    engine::Vector3 Spot() const { return spot_; }
    bool HitSomething() const { return hit_; }

  protected:
    void OnLateUpdate() override;

  private:
    engine::Vector3 spot_;
    bool hit_ = false;
};

}  // namespace look
