#include "sdk/notifications/notifications.h"

#include "sdk/installed_service.h"
#include "sdk/notifications/simulated_notifications.h"

namespace sdk::notifications {

NotificationService& Notifications() {
    return InstalledService<NotificationService, SimulatedNotifications>::Get();
}

void InstallNotifications(std::unique_ptr<NotificationService> service) {
    InstalledService<NotificationService, SimulatedNotifications>::Install(std::move(service));
}

}  // namespace sdk::notifications
