/*
 * Checks when reminders are handed to the notification service and with which contents, using a
 * recording service in place of a real one. Start installs the recorder, loads a scene with the
 * script and steps once; a test then reports focus changes through the world. Losing the focus is
 * what schedules, and a stored preference keeps it from happening again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/world.h"
#include "game/progress/preference_keys.h"
#include "game/startup/send_notification_script.h"
#include "sdk/notifications/notifications.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

using namespace std::chrono_literals;

// Records what the game hands to the notification service.
struct RecordingNotifications : sdk::notifications::NotificationService {
    void Initialize(bool cancelPending) override { initialized.push_back(cancelPending); }
    void Send(const sdk::notifications::Notification& n) override { sent.push_back(n); }
    std::vector<bool> initialized;
    std::vector<sdk::notifications::Notification> sent;
};

class SendNotificationScriptTest : public testing_support::WorldTest {
  protected:
    RecordingNotifications& Start(std::vector<NotificationData> data) {
        auto service = std::make_unique<RecordingNotifications>();
        // The reference is taken before ownership moves to the installed service, so use it only
        // while that service stays installed.
        RecordingNotifications& r = *service;
        // Installed before the scene loads, because the script initializes the service as it
        // starts and the recorder has to see that call.
        sdk::notifications::InstallNotifications(std::move(service));
        LoadScene("Reminders", [data](engine::World& w) {
            w.CreateObject("Reminders")->AddComponent<SendNotificationScript>()->Data = data;
        });
        Step();
        return r;
    }
    // The default of -1 tells a mark that was never stored from a stored 0.
    int Sent() { return world().Prefs().GetInt(prefkeys::kNotificationSent, -1); }

    // Delays are hours, minutes and seconds: {0, 30, 0} is 30 * 60 = 1800 s and {24, 0, 0} is 24 *
    // 3600 = 86400 s.
    const std::vector<NotificationData> twoReminders{
        {"Your washer misses you", "Half a street is still dirty", {0, 30, 0}},
        {"A new day, new dirt", "Come back and wash", {24, 0, 0}},
    };
};

TEST_F(SendNotificationScriptTest, TheFirstFocusLossSchedulesEveryReminderOnce) {
    RecordingNotifications& service = Start(twoReminders);
    EXPECT_EQ(service.initialized, std::vector<bool>{false}) << "pending reminders stay";

    world().NotifyFocus(true);
    EXPECT_TRUE(service.sent.empty()) << "gaining the focus schedules nothing";
    world().NotifyFocus(false);
    ASSERT_EQ(service.sent.size(), 2u);
    EXPECT_EQ(Sent(), 1);
    EXPECT_EQ(service.sent[0].title, "Your washer misses you");
    EXPECT_EQ(service.sent[0].text, "Half a street is still dirty");
    EXPECT_EQ(service.sent[0].delay, 1800s);
    EXPECT_EQ(service.sent[1].delay, 86400s);
    for (const auto& n : service.sent) {
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_1");
        EXPECT_EQ(n.customData, "Opened from Minimized Notification");
    }

    world().NotifyFocus(false);
    EXPECT_EQ(service.sent.size(), 2u) << "a second loss in the same run";
    RestartWorld();
    // The script is a new instance here, so only the stored mark can hold it back.
    RecordingNotifications& later = Start(twoReminders);
    world().NotifyFocus(false);
    EXPECT_TRUE(later.sent.empty()) << "nor in a later run";
}

TEST_F(SendNotificationScriptTest, EmptyDataStillMarksTheRemindersSent) {
    RecordingNotifications& service = Start({});
    world().NotifyFocus(false);
    EXPECT_TRUE(service.sent.empty());
    // The mark means that the focus loss was handled, not that something was sent.
    EXPECT_EQ(Sent(), 1);
}

TEST_F(SendNotificationScriptTest, DelaysAreSummedWithoutWrappingAndNeverInThePast) {
    // The sum needs 64 bits: INT32_MAX hours alone is far beyond a 32-bit count of seconds, and 59
    // * 60 + 59 adds 3599. Only the total is held at zero, not each part: {0, -5, 0} is -300 and
    // becomes 0, while {1, -30, 5} is 3600 - 1800 + 5 = 1805.
    RecordingNotifications& service = Start(
        {{"far", "", {INT32_MAX, 59, 59}}, {"past", "", {0, -5, 0}}, {"mixed", "", {1, -30, 5}}});
    world().NotifyFocus(false);
    ASSERT_EQ(service.sent.size(), 3u);
    EXPECT_EQ(service.sent[0].delay.count(), int64_t{INT32_MAX} * 3600 + 3599);
    EXPECT_EQ(service.sent[1].delay, 0s);
    EXPECT_EQ(service.sent[2].delay, 1805s);
}

}  // namespace
}  // namespace game
