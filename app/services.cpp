#include "app/services.h"

#include <chrono>
#include <memory>
#include <optional>

#include "app/ad_networks.h"
#include "app/options.h"
#include "content/startup_scene.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/startup/conscent_screen.h"
#include "sdk/analytics/simulated_analytics.h"
#include "sdk/consent/simulated_consent.h"
#include "sdk/notifications/simulated_notifications.h"
#include "sdk/rate_prompt/rate_prompt_overlay.h"

namespace app {
namespace {

// Presses the consent screen's button the way a player would, a moment after it appears.
void AnswerConsentScreen(engine::World& world, std::string button) {
    struct Pending {
        std::string button;
        double seenAt = -1;
        bool done = false;
    };
    auto pending = std::make_shared<Pending>(Pending{std::move(button)});
    world.AddInputHook([&world, pending] {
        if (pending->done) return;
        // Shown only in the start-up scene, which comes after the splash; in any other
        // scene nothing is left to answer.
        const std::string scene = world.ActiveScene().name;
        if (scene == content::kSplashSceneName) return;
        if (scene != content::kStartupSceneName) {
            pending->done = true;
            return;
        }
        auto* screen = world.FindObjectOfType<game::ConscentScreen>();
        if (!screen) return;
        const double now = engine::Time::unscaledTime();
        if (pending->seenAt < 0) pending->seenAt = now;
        if (now - pending->seenAt < 0.5) return;
        pending->done = true;
        engine::Transform* found = screen->GetTransform().Find(pending->button);
        auto* press = found ? found->GetObject().GetComponent<engine::ui::Button>() : nullptr;
        if (!press) {
            engine::Log::Warning("game: the consent screen has no button " + pending->button);
            return;
        }
        engine::Log::Info("game: the consent screen is answered \"" + pending->button + "\"");
        press->Press();
    });
}

}  // namespace

void InstallServices(const Options& options, const std::filesystem::path& dataDir,
                     engine::World& world) {
    sdk::consent::SimulatedConsentSettings consent;
    std::string error;
    if (options.consent) {
        sdk::consent::ParseConsentFlag(*options.consent, consent, error);  // checked when parsed
    } else if (options.headless || options.autoplay) {
        // Nobody is there to click, or the bot plays and does not: the form answers itself
        // rather than hold the start-up or cover the level.
        engine::Log::Info(engine::Str("game: ", options.headless ? "headless run" : "autoplay",
                                      " without --consent; the consent form answers 'accept'"));
        sdk::consent::ParseConsentFlag("accept", consent, error);
    }
    // In the window the answer takes as long as a phone's would, so the download panel is
    // seen; headless runs answer at once.
    if (!options.headless) consent.latency = std::chrono::milliseconds(400);
    sdk::consent::InstallConsent(std::make_unique<sdk::consent::SimulatedConsent>(consent));
    if (options.consent || options.headless || options.autoplay)
        AnswerConsentScreen(
            world, consent.form.choice == sdk::consent::FormChoice::RejectAll ? "No" : "Yes");

    sdk::analytics::InstallAnalytics(std::make_unique<sdk::analytics::SimulatedAnalytics>(
        sdk::analytics::SimulatedAnalyticsSettings{
            .file = dataDir / "analytics.jsonl",
            .latency = std::chrono::milliseconds(options.headless ? 0 : 250)}));
    sdk::notifications::InstallNotifications(
        std::make_unique<sdk::notifications::SimulatedNotifications>(
            sdk::notifications::SimulatedNotificationsSettings{.file = dataDir /
                                                                       "notifications.json"}));
    // Nobody answers the rate prompt headless or while the bot plays: a simulated player does.
    std::optional<sdk::rate_prompt::RateAnswer> rateAnswer;
    if (options.headless || options.autoplay) rateAnswer = options.rate;
    sdk::rate_prompt::InstallRatePrompt(std::make_unique<sdk::rate_prompt::RatePromptOverlay>(
        sdk::rate_prompt::RatePromptOverlayOptions{.automaticAnswer = rateAnswer,
                                                   .title = "Enjoying Washer?"}));
    InstallAdNetworks(options, dataDir, world);
}

}  // namespace app
