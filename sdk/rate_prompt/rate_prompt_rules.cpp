/*
 * Decides from two stored preferences whether the prompt may appear, and writes one of them for
 * each answer. The rating flag is checked first, so a "not now" stamp left beside it no longer
 * matters.
 */
#include "sdk/rate_prompt/rate_prompt_rules.h"

#include <charconv>
#include <chrono>
#include <string>

#include "engine/log.h"
#include "engine/preferences.h"

namespace sdk::rate_prompt {

RatePromptRules::RatePromptRules(Clock clock) : clock_(std::move(clock)) {
    if (!clock_)
        clock_ = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
}

// With a stamp of 1000000 the pause of 259200 seconds ends when the clock reads 1259200, that
// second included.
bool RatePromptRules::MayShow(const engine::Preferences& prefs) const {
    if (prefs.GetInt(kRatedKey, 0) == 1) return false;
    if (!prefs.HasKey(kNotNowKey)) return true;
    const std::string stamp = prefs.GetString(kNotNowKey);
    int64_t at = 0;
    const auto [end, ec] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), at);
    // The whole text must be digits: "12x" parses as 12 but stops early and is refused.
    if (ec != std::errc() || end != stamp.data() + stamp.size()) {
        engine::Log::Warning("rate: the stored \"not now\" time '" + stamp +
                             "' is not a number of seconds; the prompt may ask again");
        return true;
    }
    // A clock set back before the stamp also waits: better one prompt too few than too many.
    return clock_() - at >= kNotNowPause;
}

void RatePromptRules::Record(engine::Preferences& prefs, RateAnswer answer) const {
    if (answer == RateAnswer::Rate)
        prefs.SetInt(kRatedKey, 1);
    else
        prefs.SetString(kNotNowKey, std::to_string(clock_()));
}

}  // namespace sdk::rate_prompt
