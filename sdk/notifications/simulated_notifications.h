// The notification service the game runs against on the desktop and in tests: scheduled
// notifications are kept in a file in the data directory ("notifications.json"), and each
// is logged when it falls due while the game runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/notifications/notifications.h"

namespace sdk::notifications {

struct SimulatedNotificationsSettings {
    // Where scheduled notifications are kept; empty keeps them in memory only.
    std::filesystem::path file;
    // The wall clock (tests move their own).
    std::function<std::chrono::system_clock::time_point()> clock = [] {
        return std::chrono::system_clock::now();
    };
    // A thread of its own shows notifications as they fall due; without it, DeliverDue does.
    bool deliverInBackground = true;
};

class SimulatedNotifications : public NotificationService {
  public:
    struct Scheduled {
        int64_t id = 0;
        Notification notification;
        int64_t dueAt = 0;  // seconds since the epoch
    };

    explicit SimulatedNotifications(SimulatedNotificationsSettings settings = {});
    ~SimulatedNotifications() override;

    void Initialize(bool cancelPending) override;
    void Send(const Notification& notification) override;

    // Shows (logs) and drops every notification whose time has come; returns how many.
    int DeliverDue();
    std::vector<Scheduled> Pending() const;

  private:
    void LoadLocked();
    void SaveLocked();
    int DeliverDueLocked(const char* how);
    void Loop();

    const SimulatedNotificationsSettings settings_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Scheduled> pending_;
    int64_t nextId_ = 1;
    bool loaded_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace sdk::notifications
