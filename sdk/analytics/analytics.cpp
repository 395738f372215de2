#include "sdk/analytics/analytics.h"

#include "sdk/analytics/simulated_analytics.h"
#include "sdk/installed_service.h"

namespace sdk::analytics {

AnalyticsService& Analytics() {
    return InstalledService<AnalyticsService, SimulatedAnalytics>::Get();
}

void InstallAnalytics(std::unique_ptr<AnalyticsService> service) {
    InstalledService<AnalyticsService, SimulatedAnalytics>::Install(std::move(service));
}

}  // namespace sdk::analytics
