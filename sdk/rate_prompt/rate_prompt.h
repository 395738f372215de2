// The rate-the-game prompt: asks the player for a store rating when the game finds a good
// moment, keeps its own rules on when it may ask again, and tells listeners when it closed.
#pragma once

#include <memory>

#include "engine/event.h"

namespace sdk::rate_prompt {

enum class RateAnswer { NotNow, Rate };

class RatePromptService {
  public:
    virtual ~RatePromptService() = default;

    // The prompt's own rules: never again after a rating, not within three days of a
    // "not now".
    virtual bool MayShow() const = 0;
    // Opens the prompt, whatever the rules say (a player who asks for it gets it); nothing
    // happens while it is open already.
    virtual void Show() = 0;
    virtual bool IsShowing() const = 0;
    // Raised on the main thread once the prompt has closed, whichever the answer.
    engine::Event<>& Closed() { return closed_; }

  private:
    engine::Event<> closed_;
};

// The installed prompt; a simulated one that answers "not now" when nothing was installed.
RatePromptService& RatePrompt();
// Replaces the prompt for the rest of the run (a null one restores the simulated default).
void InstallRatePrompt(std::unique_ptr<RatePromptService> prompt);

}  // namespace sdk::rate_prompt
