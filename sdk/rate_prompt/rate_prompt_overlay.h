// The rate prompt drawn over whatever scene is showing: five stars, "Not now" and "Rate" on
// a canvas above every other that survives scene loads while it is open. A simulated player
// can answer it after a moment (headless runs, the autoplay); otherwise the real one does.
#pragma once

#include <optional>
#include <string>

#include "engine/ref.h"
#include "sdk/rate_prompt/rate_prompt.h"
#include "sdk/rate_prompt/rate_prompt_rules.h"

namespace engine {
class Object;
}

namespace sdk::rate_prompt {

struct RatePromptOverlayOptions {
    std::optional<RateAnswer> automaticAnswer;  // empty: wait for the player's own
    float answerDelay = 1.5f;                   // unscaled seconds before it comes
    std::string title = "Enjoying the game?";
    RatePromptRules::Clock clock;  // empty: the system clock
};

class RatePromptOverlay : public RatePromptService {
  public:
    // Above the game's screens and the other services' overlays.
    static constexpr int kSortingOrder = 900;
    static constexpr int kStarCount = 5;
    // Object names, for people and bots that look for them.
    static constexpr const char* kRootName = "Rate Prompt";
    static constexpr const char* kNotNowButton = "Rate Prompt Not Now";
    static constexpr const char* kRateButton = "Rate Prompt Rate";

    explicit RatePromptOverlay(RatePromptOverlayOptions options = {});
    ~RatePromptOverlay() override;

    bool MayShow() const override;
    void Show() override;
    bool IsShowing() const override;

    // The player's side: choosing stars (Rate waits for at least one) and answering.
    int Stars() const { return stars_; }
    void SetStars(int stars);
    void Answer(RateAnswer answer);
    const RatePromptOverlayOptions& Options() const { return options_; }

  private:
    void Build(engine::Object& root);

    RatePromptOverlayOptions options_;
    RatePromptRules rules_;
    engine::Ref<engine::Object> root_;
    int stars_ = 0;
};

}  // namespace sdk::rate_prompt
