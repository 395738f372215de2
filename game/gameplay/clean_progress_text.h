// The overall cleaned percentage of the level: totals the change counters, keeps the value
// the gameplay controller compares with the level's thresholds, and shows it as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/text.h"
#include "paint/change_counter.h"

class CleanProgressText : public engine::Component {
  public:
    // Counters to total; when the list is empty, every live counter in the scene.
    std::vector<engine::Ref<paint::ChangeCounter>> counters;
    bool inverse = false;  // count the texels that do not match
    int32_t decimalPlaces = 0;
    // Display pattern with "{TOTAL}", "{COUNT}" and "{PERCENT}".
    std::string format = "{PERCENT}";
    engine::Ref<engine::ui::Text> cachedText;
    float overAllPercentage = 0;  // percent, of the last computation
    bool isGameCompleted = false;

    float GetOverAllPercentage() const { return overAllPercentage; }
    void GameCompleted(bool isCompleted) { isGameCompleted = isCompleted; }

    // The text shown last (also without a text widget).
    const std::string& ShownText() const { return shownText_; }

    // count / total truncated to decimalPlaces decimals of a percent (0 for no total).
    static float Percent(int64_t count, int64_t total, int32_t decimalPlaces);
    // Up to 7 significant digits, whole numbers without a decimal point.
    static std::string FormatNumber(float value);
    // The pattern with its placeholders filled in.
    static std::string Compose(const std::string& pattern, int64_t total, int64_t count,
                               float percent);

  protected:
    void OnEnable() override;
    void OnUpdate() override;

  private:
    std::string shownText_;
};
