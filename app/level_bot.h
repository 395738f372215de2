// The autoplay bot's hands on one level: turns the view toward what is still dirty and
// holds "Fire" on it, and where nothing dirty is in reach from where it stands, walks (with
// the joystick axes the walk reads) to the spot that sees most of what is left.
#pragma once

#include <optional>
#include <vector>

#include "content/walkable_area.h"
#include "content/washable_points.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {
class Object;
}
namespace game {
class GameController;
class SmoothMouseLook;
}  // namespace game

namespace app {

class LevelBot {
  public:
    explicit LevelBot(int level) : level_(level) {}

    // One frame of play on the controller's level (reports progress once a second).
    void Frame(game::GameController& controller);
    // The level is over: lets go of the look area, the joystick and the fire button.
    void Finish();
    bool failed = false;

  private:
    struct Walk {
        std::vector<engine::Vector3> path;  // feet positions, the last one the goal
        size_t next = 0;
        int goalCell = -1;
        engine::Vector3 lookAt;  // what it goes to wash
        float closest = 1e9f;    // nearest it came to the goal so far
        int framesWithoutProgress = 0;
    };

    void Begin(game::GameController& controller);
    bool PickTarget(engine::Vector3 eye, engine::Vector3 forward, float reach);
    bool PlanWalk(game::GameController& controller, float reach);
    // True while still walking.
    bool WalkFrame(const game::GameController& controller);
    void Aim(game::SmoothMouseLook& look, engine::Vector3 eye, engine::Vector3 at);
    void Report(const game::GameController& controller);
    void Fire(bool held);
    void Move(engine::Vector2 axes);

    int level_;
    bool begun_ = false;
    std::vector<content::WashablePoint> points_;
    // Per point: tried from where the bot now stands and found out of reach.
    std::vector<bool> outOfReach_;
    std::optional<size_t> target_;
    int framesOnTarget_ = 0;
    int framesAiming_ = 0;  // frames the view has not been on the target
    float errorDegrees_ = 180;
    std::optional<content::WalkableArea> area_;
    std::vector<bool> badGoal_;  // cells a walk could not get to
    std::optional<Walk> walk_;
    int settleFrames_ = 0;  // after a walk, while the camera catches up with the body
    int replanIn_ = 0;      // frames before looking for a spot to walk to again
    bool saidStuck_ = false;
    long lastReport_ = -1;
    bool pressed_ = false;
    engine::Vector2 finger_;  // on the look area, in screen pixels
    int jitter_ = 0;
    engine::Ref<engine::Object> fireButton_;
};

}  // namespace app
