/*
 * Keeps scheduled notifications in pending_ and, when a file is set, mirrors them there as JSON so
 * that they outlast the run; showing one means writing it to the log. Initialize and Send load the
 * file first, and each change to the list is saved at once. Due entries are taken out by
 * Initialize, by DeliverDue or by the optional background thread in Loop. Functions ending in
 * Locked expect mutex_ to be held by the caller.
 */
#include "sdk/notifications/simulated_notifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/atomic_file.h"
#include "engine/data_reader.h"
#include "engine/log.h"
#include "sdk/utc_time.h"

namespace sdk::notifications {
namespace {

using Clock = std::chrono::system_clock;

// Drops the fraction of a second: 100.9 s becomes 100.
int64_t EpochSeconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

nlohmann::json ToJson(const SimulatedNotifications::Scheduled& s) {
    const Notification& n = s.notification;
    return {{"id", s.id},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"customData", n.customData},
            {"dueAt", s.dueAt},
            {"due", UtcText(Clock::time_point(std::chrono::seconds(s.dueAt)))}};
}

// One scheduled notification as ToJson writes it ("due" is for people and not read back).
void FromJson(engine::DataReader& reader, const nlohmann::json& j, const std::string& path,
              SimulatedNotifications::Scheduled& s) {
    if (!j.is_object()) {
        reader.Expected(path, "an object", j);
        return;
    }
    // An absent optional member leaves the field as it was, while an absent required one is a
    // problem, and a single problem makes LoadLocked reject the whole file.
    auto member = [&](const char* name, auto& out, bool required) {
        const auto it = j.find(name);
        if (it != j.end())
            reader.Read(*it, out, engine::DataReader::Member(path, name));
        else if (required)
            reader.Problem(engine::DataReader::Member(path, name), "is missing");
    };
    Notification& n = s.notification;
    member("id", s.id, true);
    member("dueAt", s.dueAt, true);
    member("title", n.title, true);
    member("text", n.text, true);
    member("smallIcon", n.smallIcon, false);
    member("largeIcon", n.largeIcon, false);
    member("customData", n.customData, false);
}

}  // namespace

SimulatedNotifications::SimulatedNotifications(SimulatedNotificationsSettings settings)
    : settings_(std::move(settings)) {}

SimulatedNotifications::~SimulatedNotifications() {
    {
        // Set under the mutex, or Loop could test stopping_, miss the change and the notify, and
        // then sleep on with the join below waiting for it.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined without the lock, which Loop needs to wake up and leave.
    if (thread_.joinable()) thread_.join();
}

void SimulatedNotifications::Initialize(bool cancelPending) {
    std::lock_guard lock(mutex_);
    LoadLocked();
    // Cancelled before the due ones are delivered, so a dropped notification is not reported as
    // shown.
    if (cancelPending && !pending_.empty()) {
        engine::Log::Info(
            engine::Str("notifications: ", pending_.size(), " pending notifications cancelled"));
        pending_.clear();
        SaveLocked();
    }
    // What fell due while the game was closed was shown by the device meanwhile.
    DeliverDueLocked("shown while the game was closed");
    // A repeated Initialize keeps the running thread; assigning over a joinable std::thread would
    // terminate the program.
    if (settings_.deliverInBackground && !thread_.joinable())
        thread_ = std::thread([this] { Loop(); });
}

void SimulatedNotifications::Send(const Notification& notification) {
    std::lock_guard lock(mutex_);
    // Needed when Send comes without Initialize: otherwise the save below would overwrite the
    // file's earlier entries with this one alone.
    LoadLocked();
    // Sent at 100.9 with a delay of 5 s, it is due at 105.
    Scheduled s{nextId_++, notification, EpochSeconds(settings_.clock() + notification.delay)};
    engine::Log::Info(engine::Str("notifications: \"", notification.title, "\" scheduled in ",
                                  notification.delay.count(), " s"));
    pending_.push_back(std::move(s));
    SaveLocked();
    wake_.notify_all();
}

int SimulatedNotifications::DeliverDue() {
    std::lock_guard lock(mutex_);
    return DeliverDueLocked("showing");
}

std::vector<SimulatedNotifications::Scheduled> SimulatedNotifications::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void SimulatedNotifications::LoadLocked() {
    if (loaded_) return;
    // Set before reading, so a file that fails is not tried again and later changes to it from
    // outside go unseen.
    loaded_ = true;
    if (settings_.file.empty() || !std::filesystem::exists(settings_.file)) return;
    const auto text = engine::ReadWholeFile(settings_.file);
    engine::DataReader reader;
    std::vector<Scheduled> loaded;
    const std::optional<nlohmann::json> doc = text ? reader.Parse(*text) : std::nullopt;
    if (!text) reader.Unreadable("it cannot be read");
    // The empty iterator stands in when there is no object; the conditions below test for that
    // first and so do not touch it.
    const auto list =
        doc && doc->is_object() ? doc->find("scheduled") : nlohmann::json::const_iterator{};
    if (doc && (!doc->is_object() || list == doc->end() || !list->is_array()))
        reader.Problem("scheduled", "expected a list");
    else if (doc)
        for (size_t i = 0; i < list->size(); ++i)
            FromJson(reader, (*list)[i], engine::DataReader::Item("scheduled", i),
                     loaded.emplace_back());
    // All or nothing: entries were read into a separate list, so a bad one leaves pending_
    // untouched.
    if (reader.Ok()) {
        pending_ = std::move(loaded);
        // New ids continue after the highest stored one: with 3 and 7 in the file, the next is at
        // least 8.
        for (const Scheduled& s : pending_) nextId_ = std::max(nextId_, s.id + 1);
        return;
    }
    // Never written over: a person may want to see what was in it.
    const auto aside = engine::SetFileAside(settings_.file);
    engine::Log::Error(engine::Str("notifications: ", settings_.file.string(),
                                   " is not a list of scheduled notifications (", reader.Summary(),
                                   "); set aside as ", aside.string(), ", starting empty"));
}

void SimulatedNotifications::SaveLocked() {
    if (settings_.file.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const Scheduled& s : pending_) list.push_back(ToJson(s));
    std::string error;
    // A failed write is logged and the list in memory stays valid; the next save writes all of it
    // again.
    if (!engine::WriteFileAtomically(settings_.file,
                                     nlohmann::json{{"scheduled", list}}.dump(2) + "\n", &error))
        engine::Log::Error(
            engine::Str("notifications: cannot write ", settings_.file.string(), ": ", error));
}

int SimulatedNotifications::DeliverDueLocked(const char* how) {
    const int64_t now = EpochSeconds(settings_.clock());
    int shown = 0;
    // An entry due exactly now counts as due. Logging and counting happen inside the test, which
    // sees each entry once and in list order.
    std::erase_if(pending_, [&](const Scheduled& s) {
        if (s.dueAt > now) return false;
        engine::Log::Info(engine::Str("notifications: ", how, " \"", s.notification.title,
                                      "\": ", s.notification.text));
        ++shown;
        return true;
    });
    if (shown > 0) SaveLocked();
    return shown;
}

// Holds the mutex except while waiting, so other calls get in during the waits. With an empty list
// it sleeps until a Send or the destructor wakes it; otherwise a new Send is noticed at the next
// one-second look.
void SimulatedNotifications::Loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        DeliverDueLocked("showing");
        // Looked at once a second while something waits: a clock that jumps is noticed too.
        if (pending_.empty())
            wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
        else
            wake_.wait_for(lock, std::chrono::seconds(1), [&] { return stopping_; });
    }
}

}  // namespace sdk::notifications
