// A surface that reaches the level's threshold sparkles: for a moment glints pop up and fade
// over the side of it the player sees. The glints are a fixed set of quads reused oldest
// first, always turned to the camera.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/gameplay/threshold_crossings.h"

namespace engine {
class Object;
}
namespace game {
class GameController;
}
namespace paint {
class ChangeCounter;
}

namespace look {

class SurfaceSparkle : public engine::Component {
  public:
    engine::Ref<game::GameController> controller;
    // Quads facing -z, built inactive.
    std::vector<engine::Ref<engine::Object>> glints;
    int glintsPerSurface = 18;
    float seconds = 1.1f;        // from the first glint to the last one's end
    float glintSeconds = 0.45f;  // one glint, from nothing to its brightest and back
    float glintSize = 0.15f;     // half its width at its brightest, metres, seen from 4 m
    float lift = 0.03f;          // off the surface

    // Starts a sparkle over the surface the counter measures.
    void Sparkle(const paint::ChangeCounter& surface);
    size_t Showing() const;

  protected:
    void OnLateUpdate() override;

  private:
    struct Glint {
        engine::Vector3 at;
        float delay = 0, age = 0;
        float spin = 0;
        bool live = false;
    };
    float Unit();  // 0..1 from the sparkle's own sequence, so the game's random numbers stay

    game::ThresholdCrossings crossings_;
    std::vector<Glint> states_;
    size_t next_ = 0;
    uint32_t seed_ = 0x2545F491u;
};

}  // namespace look
