// Local notifications: the game schedules reminders that the device shows later, each after
// its own delay, with a title, a text, two icon names and a text the game gets back when
// the player opens it.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace sdk::notifications {

struct Notification {
    std::string title;
    std::string text;
    std::chrono::seconds delay{0};  // from the moment it is sent
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
};

class NotificationService {
  public:
    virtual ~NotificationService() = default;

    // Before the first Send; `cancelPending` drops what earlier runs scheduled and is still
    // waiting. Main thread.
    virtual void Initialize(bool cancelPending) = 0;
    // Schedules one notification. Main thread.
    virtual void Send(const Notification& notification) = 0;
};

// The installed notification backend (the simulated one, keeping nothing on disk, when none
// was installed).
NotificationService& Notifications();
void InstallNotifications(std::unique_ptr<NotificationService> service);

}  // namespace sdk::notifications
