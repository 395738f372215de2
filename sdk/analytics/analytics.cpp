/*
 * Keeps the one analytics backend the game talks to: an installed service, or else a simulated one
 * with default settings, whose lines stay in memory.
 */
#include "sdk/analytics/analytics.h"

#include "sdk/analytics/simulated_analytics.h"
#include "sdk/installed_service.h"

namespace sdk::analytics {
namespace {

InstalledService<AnalyticsService>& Slot() {
    static InstalledService<AnalyticsService> slot(
        [] { return std::make_unique<SimulatedAnalytics>(); });
    return slot;
}

}  // namespace

AnalyticsService& Analytics() {
    return Slot().Get();
}

void InstallAnalytics(std::unique_ptr<AnalyticsService> service) {
    Slot().Install(std::move(service));
}

}  // namespace sdk::analytics
