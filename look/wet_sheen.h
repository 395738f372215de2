// Where the spray has just been, the surface looks wet: darker and glossy in the brush's own
// footprint, drying off over a few seconds. A fixed set of patches is reused oldest first, and
// a spray held still keeps one patch wet instead of stacking new ones.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {
class Object;
}
namespace game {
class GameController;
}

namespace look {

class WetSheen : public engine::Component {
  public:
    engine::Ref<game::GameController> controller;
    // Quads facing -z, built inactive; their renderers' own materials are faded.
    std::vector<engine::Ref<engine::Object>> patches;
    // A short, faint darkening: far lighter than any dirt, and gone within seconds, so wet
    // ground never reads as dirt left behind.
    float drySeconds = 2.5f;  // from fresh to gone
    float wetness = 0.12f;    // how dark a fresh patch is (its alpha)
    float lift = 0.012f;      // off the surface, so it never fights it for depth
    float spread = 1.15f;     // water runs a little beyond the brush
    // A new patch once the spot is this share of a patch's width away from the newest.
    float spacing = 0.5f;

    // The spray lands at `point` on a surface facing `normal` this frame.
    void Wet(engine::Vector3 point, engine::Vector3 normal);
    // How wet patch i looks now: 0 when dry (and hidden).
    float Wetness(size_t i) const;
    size_t Showing() const;

  protected:
    void OnLateUpdate() override;

  private:
    std::vector<float> ages_;  // seconds since each patch was last wet; dry ones >= drySeconds
    size_t newest_ = 0;
    engine::Vector3 lastSpot_;  // where the newest patch was laid
    bool any_ = false;
};

}  // namespace look
