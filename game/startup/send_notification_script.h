// The reminder notifications: the first time the game loses the input focus on this device,
// every configured reminder is handed to the local-notification service, each to fire after
// its own delay. Never again after that ("NotificationSent").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"

namespace game {

// A delay as the designer writes it; the delay is the sum of the three.
struct TimeToFire {
    int32_t Hours = 0;
    int32_t Minutes = 0;
    int32_t Seconds = 0;
};

struct NotificationData {
    std::string Title;
    std::string Discription;
    TimeToFire NotificationTime;
};

class SendNotificationScript : public engine::Component {
  public:
    // --- settings ------------------------------------------------------------------------
    std::vector<NotificationData> Data;

    // Schedules every entry of Data, in order.
    void ReportNotification();

  protected:
    void OnStart() override;
    void OnApplicationFocus(bool focus) override;
};

}  // namespace game
