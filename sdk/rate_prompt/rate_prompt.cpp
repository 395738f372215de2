#include "sdk/rate_prompt/rate_prompt.h"

#include "engine/statics.h"
#include "sdk/rate_prompt/rate_prompt_overlay.h"

namespace sdk {
namespace {

std::unique_ptr<RatePromptService>& Installed() {
    static std::unique_ptr<RatePromptService> installed;
    static const bool registered = [] {
        engine::Statics::OnReset([] { installed.reset(); });
        return true;
    }();
    (void)registered;
    return installed;
}

}  // namespace

RatePromptService& RatePrompt() {
    auto& installed = Installed();
    if (!installed)
        installed = std::make_unique<RatePromptOverlay>(
            RatePromptOverlayOptions{.automaticAnswer = RateAnswer::NotNow});
    return *installed;
}

void InstallRatePrompt(std::unique_ptr<RatePromptService> prompt) {
    Installed() = std::move(prompt);
}

}  // namespace sdk
