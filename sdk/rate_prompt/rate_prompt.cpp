#include "sdk/rate_prompt/rate_prompt.h"

#include "sdk/installed_service.h"
#include "sdk/rate_prompt/rate_prompt_overlay.h"

namespace sdk::rate_prompt {
namespace {

InstalledService<RatePromptService>& Slot() {
    // Until the game installs its prompt: the simulated one, answering "not now".
    static InstalledService<RatePromptService> slot([] {
        return std::make_unique<RatePromptOverlay>(
            RatePromptOverlayOptions{.automaticAnswer = RateAnswer::NotNow});
    });
    return slot;
}

}  // namespace

RatePromptService& RatePrompt() {
    return Slot().Get();
}

void InstallRatePrompt(std::unique_ptr<RatePromptService> prompt) {
    Slot().Install(std::move(prompt));
}

}  // namespace sdk::rate_prompt
