/*
 * Schedules the scene's list of reminders when the application loses focus, and does so once: a
 * stored preference stops later focus losses from scheduling them again. Each entry's hours,
 * minutes and seconds are added up into one delay for the notification service, which is
 * initialised at start.
 */
#include "game/startup/send_notification_script.h"

#include <chrono>

#include "engine/log.h"
#include "engine/world.h"
#include "game/progress/preference_keys.h"
#include "sdk/notifications/notifications.h"

namespace game {

void SendNotificationScript::OnStart() {
    // Reminders of an earlier run may still be waiting; they stay.
    sdk::notifications::Notifications().Initialize(false);
}

void SendNotificationScript::OnApplicationFocus(bool focus) {
    if (focus) return;
    engine::Preferences& prefs = GetObject().GetWorld().Prefs();
    if (prefs.GetInt(prefkeys::kNotificationSent, prefkeys::kNotificationSentDefault) != 0) return;
    // Marked before sending, so the reminders count as sent whatever becomes of the single
    // entries.
    prefs.SetInt(prefkeys::kNotificationSent, 1);
    ReportNotification();
}

void SendNotificationScript::ReportNotification() {
    for (const NotificationData& entry : Data) {
        const TimeToFire& t = entry.NotificationTime;
        // Summed wide: large scene values must not wrap round into the past.
        int64_t seconds = int64_t{t.Hours} * 3600 + int64_t{t.Minutes} * 60 + int64_t{t.Seconds};
        // Only the total counts: 1 h 30 min 15 s gives 5415, and 1 h with -30 min is a valid 1800,
        // but 1 h with -90 min gives -1800 and becomes 0.
        if (seconds < 0) {
            engine::Log::Warning(
                engine::Str("startup: the reminder \"", entry.Title,
                            "\" has a negative delay; it is sent to fire at once"));
            seconds = 0;
        }
        sdk::notifications::Notifications().Send(
            {.title = entry.Title,
             .text = entry.Discription,
             .delay = std::chrono::seconds(seconds),
             .smallIcon = "icon_0",
             .largeIcon = "icon_1",
             .customData = "Opened from Minimized Notification"});
    }
}

}  // namespace game
