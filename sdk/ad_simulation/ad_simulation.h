// The world the simulated ad networks share: their settings, a clock that the game moves
// forward once a frame, the answers waiting on it, which requests fill, the mediated
// networks impressions are credited to, and the screen the ads appear on.
//
// A simulation started with a clock (Paced::ByClock) holds every answer until Tick reaches
// its time, then runs it on its network's thread and waits for those threads to finish, so
// the same requests in the same frames give the same answers in the same frames. One
// without a clock (Paced::AtOnce) answers as soon as it is asked, for networks that nobody
// ticks (what would wait there, a banner's refresh, never comes).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/event.h"
#include "sdk/ad_simulation/ad_screen.h"
#include "sdk/ad_simulation/simulation_settings.h"
#include "sdk/service_thread.h"

namespace sdk::ad_simulation {

enum class Paced { ByClock, AtOnce };

// What the networks answer a load: an ad, or why there is none.
enum class Serving { Fill, NoFill, NoConnection, NoAdUnit };

class AdSimulation {
  public:
    explicit AdSimulation(SimulationSettings settings = {}, Paced paced = Paced::ByClock);
    AdSimulation(const AdSimulation&) = delete;
    AdSimulation& operator=(const AdSimulation&) = delete;

    // A simulation in which nothing fills and everything answers at once: the networks'
    // stand-in until the game installs its own.
    static std::shared_ptr<AdSimulation> NeverFilling();

    const SimulationSettings& Settings() const { return settings_; }
    AdScreen& Screen() { return screen_; }
    const AdScreen& Screen() const { return screen_; }

    // --- the clock (seconds) ------------------------------------------------------------
    double Now() const;
    // Main thread, once a frame: moves the clock to `now` (it never goes back), runs the
    // answers that are due on their threads in the order they fall due and waits for them,
    // then moves the screen's count-down.
    void Tick(double now);
    // Runs `task` on `thread` once `seconds` have passed on the clock. A thread gone by then
    // (its network was replaced) drops the task. Any thread.
    void After(double seconds, std::weak_ptr<ServiceThread> thread, std::function<void()> task);
    // The same after the settings' latency.
    void Answer(std::weak_ptr<ServiceThread> thread, std::function<void()> task) {
        After(settings_.latencySeconds, std::move(thread), std::move(task));
    }
    // How many answers wait for the clock.
    size_t Waiting() const;

    // --- what the networks serve --------------------------------------------------------
    // What this request for `adUnitId` gets: nothing without a connection or for an empty
    // unit id (neither counts as a request of the unit), else by the unit's policy. Any thread.
    Serving Serve(const std::string& adUnitId);
    bool Fills(const std::string& adUnitId) { return Serve(adUnitId) == Serving::Fill; }
    // The network credited with the next mediated impression: the settings' list in turn.
    std::string NextMediatedNetwork();

    // --- the application ----------------------------------------------------------------
    // The platform paused (true) or resumed the game; the networks that care listen.
    engine::Event<bool> applicationPaused;

  private:
    struct Pending {
        double due = 0;
        uint64_t order = 0;
        std::weak_ptr<ServiceThread> thread;
        std::function<void()> task;
    };
    struct UnitDraws {
        int requests = 0;
        std::mt19937_64 random;
    };

    const SimulationSettings settings_;
    const Paced paced_;
    AdScreen screen_{settings_};

    mutable std::mutex mutex_;
    double now_ = 0;
    uint64_t nextOrder_ = 1;
    std::vector<Pending> pending_;
    std::map<std::string, UnitDraws> draws_;
    size_t nextNetwork_ = 0;
};

}  // namespace sdk::ad_simulation
