// The cleaned share of the level as a fill bar: the same change counters as the progress
// text, shown on the image of its own object; full once the level is complete.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "paint/change_counter.h"

class CleanProgressFill : public engine::Component {
  public:
    // Counters to total; when the list is empty, every live counter in the scene.
    std::vector<engine::Ref<paint::ChangeCounter>> counters;
    bool inverse = false;  // show 1 - ratio
    engine::Ref<engine::ui::Image> cachedImage;
    bool isGameCompleted = false;

    void GameCompleted(bool isCompleted) { isGameCompleted = isCompleted; }
    // The fill of the last frame (also without an image).
    float ShownFill() const { return shownFill_; }
    // What the bar shows for a ratio: nothing up to 0.05, then the ratio (clamped).
    static float FillFor(float ratio, bool completed);

  protected:
    void OnEnable() override;
    void OnUpdate() override;

  private:
    float shownFill_ = 0;
};
