/*
 * Turns the counters' running ratios into one-time events by comparing them with the flags kept
 * from the previous call. The returned list is reused, so its contents last until the next Update.
 */
#include "game/gameplay/threshold_crossings.h"

#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "paint/change_counter.h"

namespace game {

const std::vector<engine::Ref<paint::ChangeCounter>>& ThresholdCrossings::Update(
    const GameController& c) {
    crossed_.clear();
    LevelMeta* level = c.currentLevelMeta.Get();
    if (!level) return crossed_;
    const auto& counters = level->allChangeCounters;
    const bool first = level != level_.Get() || reached_.size() != counters.size();
    if (first) {
        level_ = level;
        reached_.assign(counters.size(), false);
    }
    // The first pass over a level only records flags, so surfaces already past the threshold are
    // not reported.
    const bool quiet = first || c.isGameCompleted;
    for (size_t i = 0; i < counters.size(); ++i) {
        paint::ChangeCounter* counter = counters[i].Get();
        const bool reached = counter && counter->Ratio() * 100 >= level->levelCompleteOn;
        if (reached && !reached_[i] && !quiet) crossed_.push_back(counters[i]);
        // Stored even when quiet; a counter that drops below and climbs back is reported again.
        reached_[i] = reached;
    }
    return crossed_;
}

}  // namespace game
