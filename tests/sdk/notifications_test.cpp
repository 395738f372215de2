/*
 * Checks that simulated notifications survive on disk and are shown at the right time. Send adds
 * an entry with its due time to a JSON file, and DeliverDue shows and removes what the test's own
 * clock has reached. A later run of the game is played by making another service on the same file,
 * whose Initialize either keeps or cancels what is pending.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "sdk/notifications/simulated_notifications.h"
#include "tests/support/world_fixture.h"

namespace sdk::notifications {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

class NotificationsTest : public testing_support::WorldTest {
  protected:
    std::filesystem::path File() { return platform().dataDir / "notifications.json"; }
    // The clock reads now at each call, so moving now also moves time for services already made.
    // Background delivery is off, so nothing is shown between the test's own calls and the counts
    // stay exact.
    std::unique_ptr<SimulatedNotifications> Make() {
        return std::make_unique<SimulatedNotifications>(SimulatedNotificationsSettings{
            .file = File(), .clock = [this] { return now; }, .deliverInBackground = false});
    }
    static Notification Reminder(std::string title, std::chrono::seconds delay) {
        return {.title = std::move(title),
                .text = "Your washer is waiting",
                .delay = delay,
                .smallIcon = "icon_0",
                .largeIcon = "icon_1",
                .customData = "Opened from Minimized Notification"};
    }

    // A fixed start makes the stored due times plain sums.
    Clock::time_point now = Clock::time_point(std::chrono::seconds(1'700'000'000));
};

TEST_F(NotificationsTest, ScheduledNotificationsAreKeptOnDiskAndShownWhenDue) {
    auto service = Make();
    service->Initialize(false);
    service->Send(Reminder("Half an hour", 1800s));
    service->Send(Reminder("A day", 86400s));

    const auto doc = nlohmann::json::parse(*engine::ReadWholeFile(File()));
    ASSERT_EQ(doc["scheduled"].size(), 2u);
    // Due times are stored as absolute seconds: 1,700,000,000 + 1,800 for the half hour, and +
    // 86,400 for the day.
    EXPECT_EQ(doc["scheduled"][0]["dueAt"], 1'700'001'800);
    EXPECT_EQ(doc["scheduled"][1]["dueAt"], 1'700'086'400);
    EXPECT_EQ(doc["scheduled"][0]["customData"], "Opened from Minimized Notification");
    EXPECT_EQ(doc["scheduled"][0]["largeIcon"], "icon_1");

    engine::LogCapture log;
    // One second short of the 1,800, so nothing is due; the next second reaches the due time
    // exactly, and that already counts.
    now += 1799s;
    EXPECT_EQ(service->DeliverDue(), 0);
    now += 1s;
    EXPECT_EQ(service->DeliverDue(), 1);
    EXPECT_TRUE(log.Contains("notifications: showing \"Half an hour\": Your washer is waiting"));
    // What was shown is removed from the file too, so a later run does not show it again.
    EXPECT_EQ(nlohmann::json::parse(*engine::ReadWholeFile(File()))["scheduled"].size(), 1u);
}

TEST_F(NotificationsTest, ALaterRunKeepsOrCancelsWhatIsPending) {
    // Each temporary service is gone after its statement, so the second can only know the first
    // notification from the file. It must add to that list, not replace it, and pick a different
    // id.
    Make()->Send(Reminder("A day", 86400s));
    Make()->Send(Reminder("Two days", 172800s));

    auto keeping = Make();
    keeping->Initialize(false);
    ASSERT_EQ(keeping->Pending().size(), 2u);
    EXPECT_NE(keeping->Pending()[0].id, keeping->Pending()[1].id);

    // One fell due while the game was closed: the device showed it meanwhile.
    now += 90000s;
    engine::LogCapture log;
    auto later = Make();
    later->Initialize(false);
    EXPECT_TRUE(log.Contains("notifications: shown while the game was closed \"A day\""));
    EXPECT_EQ(later->Pending().size(), 1u);

    auto cancelling = Make();
    cancelling->Initialize(true);
    EXPECT_TRUE(cancelling->Pending().empty());
    // Another service on the same file finds nothing, so the cancelling reached the disk.
    EXPECT_TRUE(Make()->Pending().empty());
}

TEST_F(NotificationsTest, AnUnreadableListIsSetAsideNotOverwritten) {
    { std::ofstream(File()) << "{\"scheduled\": [ {\"title\": 3} ]}"; }
    // The file written above is valid JSON, but its title is a number, so it is the shape of the
    // entry that gets refused.
    engine::LogCapture log;
    auto service = Make();
    service->Initialize(false);
    EXPECT_TRUE(log.Contains("is not a list of scheduled notifications"));
    EXPECT_TRUE(service->Pending().empty());
    int asideFiles = 0;
    // Counts names that start with the given text; each comparison adds 0 or 1. The plain
    // notifications.json lacks the ending and is not counted.
    for (const auto& entry : std::filesystem::directory_iterator(platform().dataDir))
        asideFiles += entry.path().filename().string().find("notifications.json.corrupt") == 0;
    EXPECT_EQ(asideFiles, 1);
}

}  // namespace
}  // namespace sdk::notifications
