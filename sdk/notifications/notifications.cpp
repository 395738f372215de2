/*
 * Keeps the one notification backend that all callers share: Notifications() makes a
 * SimulatedNotifications with default settings on first use, unless InstallNotifications has put
 * another in place before.
 */
#include "sdk/notifications/notifications.h"

#include "sdk/installed_service.h"
#include "sdk/notifications/simulated_notifications.h"

namespace sdk::notifications {
namespace {

InstalledService<NotificationService>& Slot() {
    static InstalledService<NotificationService> slot(
        [] { return std::make_unique<SimulatedNotifications>(); });
    return slot;
}

}  // namespace

NotificationService& Notifications() {
    return Slot().Get();
}

void InstallNotifications(std::unique_ptr<NotificationService> service) {
    Slot().Install(std::move(service));
}

}  // namespace sdk::notifications
