#include "game/gameplay/clean_progress_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/object.h"

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The next decimal of rest / total: ten times the remainder split into a digit and a new
// remainder, without forming the product, so totals near the 64-bit limit stay exact.
int64_t NextDigit(int64_t& rest, int64_t total) {
    int64_t digit = 0, sum = 0;
    for (int i = 0; i < 10; ++i) {
        if (sum >= total - rest) {
            sum -= total - rest;
            ++digit;
        } else {
            sum += rest;
        }
    }
    rest = sum;
    return digit;
}

}  // namespace

float CleanProgressText::Percent(int64_t count, int64_t total, int32_t decimalPlaces) {
    if (total <= 0) return 0.0f;
    count = std::clamp<int64_t>(count, 0, total);
    // Truncated exactly on the counts: a float ratio of 55 / 1000 is 0.0549999..., which
    // would cut 5.5 % down to 5.4 %. Past 15 decimals a float shows no more digits.
    const int places = std::clamp(decimalPlaces, 0, 15);
    // Long division, one decimal at a time: two for the percent, then the places.
    int64_t units = count / total;  // 0 or 1
    int64_t rest = count % total;
    int64_t factor = 1;
    for (int i = 0; i < 2 + places; ++i) {
        units = units * 10 + NextDigit(rest, total);
        if (i >= 2) factor *= 10;
    }
    return static_cast<float>(static_cast<double>(units) / static_cast<double>(factor));
}

std::string CleanProgressText::FormatNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

std::string CleanProgressText::Compose(const std::string& pattern, int64_t total, int64_t count,
                                       float percent) {
    std::string text = pattern;
    ReplaceAll(text, "{TOTAL}", std::to_string(total));
    ReplaceAll(text, "{COUNT}", std::to_string(count));
    ReplaceAll(text, "{PERCENT}", FormatNumber(percent));
    return text;
}

void CleanProgressText::OnEnable() {
    cachedText = GetObject().GetComponent<engine::ui::Text>();
}

void CleanProgressText::OnUpdate() {
    const paint::ChangeCounter::Sums sums = paint::ChangeCounter::SumListOrAll(counters);
    const int64_t total = sums.total;
    const int64_t count = inverse ? sums.total - sums.count : sums.count;
    const float percent = Percent(count, total, decimalPlaces);
    const std::string text = Compose(format, total, count, percent);
    overAllPercentage = percent;
    if (isGameCompleted)
        shownText_ = "100% CLEANED";
    else
        shownText_ = percent > 5.0f ? text : "00% CLEANED";
    if (cachedText) cachedText->text = shownText_;
}
