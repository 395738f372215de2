// Which of the level's washable surfaces have just reached the level's completion threshold
// on their own: a surface's sparkle and its sound both go by it. The first look only notes
// where each surface stands, so only a crossing counts; once the level is complete every
// surface turns clean at once and none counts (the level's own ending speaks for them).
#pragma once

#include <vector>

#include "engine/ref.h"

namespace paint {
class ChangeCounter;
}

namespace game {

class GameController;
class LevelMeta;

class ThresholdCrossings {
  public:
    // The counters of the level being played that reached its threshold since the last call.
    const std::vector<engine::Ref<paint::ChangeCounter>>& Update(const GameController& c);

  private:
    engine::Ref<LevelMeta> level_;
    std::vector<bool> reached_;  // by the level's counters
    std::vector<engine::Ref<paint::ChangeCounter>> crossed_;
};

}  // namespace game
