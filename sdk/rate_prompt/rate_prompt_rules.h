// When the rate prompt may ask: never after the player rated, and not within three days of
// a "not now". Answers are kept in the preference store, so the rules hold across starts.
#pragma once

#include <cstdint>
#include <functional>

#include "sdk/rate_prompt/rate_prompt.h"

namespace engine {
class Preferences;
}

namespace sdk::rate_prompt {

class RatePromptRules {
  public:
    // Seconds since the epoch; the system clock unless a test sets its own.
    using Clock = std::function<int64_t()>;
    static constexpr int64_t kNotNowPause = 3 * 24 * 60 * 60;
    static constexpr const char* kRatedKey = "RatePromptRated";      // int, 1 once rated
    static constexpr const char* kNotNowKey = "RatePromptNotNowAt";  // seconds, as text

    explicit RatePromptRules(Clock clock = {});

    bool MayShow(const engine::Preferences& prefs) const;
    void Record(engine::Preferences& prefs, RateAnswer answer) const;

  private:
    Clock clock_;
};

}  // namespace sdk::rate_prompt
