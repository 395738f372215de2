#include "app/services.h"

#include <chrono>

#include "app/options.h"
#include "engine/log.h"
#include "sdk/analytics/simulated_analytics.h"
#include "sdk/consent/simulated_consent.h"
#include "sdk/notifications/simulated_notifications.h"

namespace app {

InstalledServices::InstalledServices(const Options& options, const std::filesystem::path& dataDir) {
    sdk::consent::SimulatedConsentSettings consent;
    std::string error;
    if (options.consent) {
        sdk::consent::ParseConsentFlag(*options.consent, consent, error);  // checked when parsed
    } else if (options.headless) {
        // Nobody is there to click: the form answers itself rather than hold the start-up.
        engine::Log::Info(
            "consent: headless run without --consent; the consent form answers "
            "'accept'");
        sdk::consent::ParseConsentFlag("accept", consent, error);
    }
    // In the window the answer takes as long as a phone's would, so the download panel is
    // seen; headless runs answer at once.
    if (!options.headless) consent.latency = std::chrono::milliseconds(400);
    sdk::consent::InstallConsent(std::make_unique<sdk::consent::SimulatedConsent>(consent));

    sdk::analytics::InstallAnalytics(std::make_unique<sdk::analytics::SimulatedAnalytics>(
        sdk::analytics::SimulatedAnalyticsSettings{
            .file = dataDir / "analytics.jsonl",
            .latency = std::chrono::milliseconds(options.headless ? 0 : 250)}));
    sdk::notifications::InstallNotifications(
        std::make_unique<sdk::notifications::SimulatedNotifications>(
            sdk::notifications::SimulatedNotificationsSettings{.file = dataDir /
                                                                       "notifications.json"}));
}

InstalledServices::~InstalledServices() {
    sdk::notifications::InstallNotifications(nullptr);
    sdk::analytics::InstallAnalytics(nullptr);
    sdk::consent::InstallConsent(nullptr);
}

}  // namespace app
