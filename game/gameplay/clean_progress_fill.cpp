/*
 * Turns the counters' sums into a share each frame and writes it to the image cached on enabling.
 */
#include "game/gameplay/clean_progress_fill.h"

#include <algorithm>

#include "engine/object.h"

float CleanProgressFill::FillFor(float ratio, bool completed) {
    if (completed) return 1.0f;
    return ratio > 0.05f ? std::clamp(ratio, 0.0f, 1.0f) : 0.0f;
}

void CleanProgressFill::OnEnable() {
    cachedImage = GetObject().GetComponent<engine::ui::Image>();
}

void CleanProgressFill::OnUpdate() {
    const paint::ChangeCounter::Sums sums = paint::ChangeCounter::SumListOrAll(counters);
    float ratio =
        sums.total == 0 ? 0.0f : static_cast<float>(sums.count) / static_cast<float>(sums.total);
    // Inverted before the 0.05 cut: 97 of 100 gives 0.03, so the bar is empty.
    if (inverse) ratio = 1.0f - ratio;
    shownFill_ = FillFor(ratio, isGameCompleted);
    if (cachedImage) cachedImage->SetFillAmount(shownFill_);
}
