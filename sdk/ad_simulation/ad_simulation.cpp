/*
 * Paces the simulated networks' answers and decides which requests fill. After queues a task with
 * its due time, and Tick moves the clock, posts the due tasks to their service threads, waits for
 * those threads and then advances the screen. Serve draws each unit's answer from that unit's own
 * counter and random stream. The mutex guards the clock, the queue and the draws, and is released
 * before tasks are posted, so that a task may call back in.
 */
#include "sdk/ad_simulation/ad_simulation.h"

#include <algorithm>
#include <chrono>

#include "engine/log.h"

namespace sdk::ad_simulation {
namespace {

// A unit's own stream of draws: the same seed gives each unit the same answers whatever
// the other units asked in between.
uint64_t UnitSeed(uint64_t seed, const std::string& adUnitId) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : adUnitId) hash = (hash ^ c) * 1099511628211ull;
    // Units sharing a policy seed still start from different states, since the hash of their ids
    // differs.
    return seed ^ hash;
}

}  // namespace

AdSimulation::AdSimulation(SimulationSettings settings, Paced paced)
    : settings_(std::move(settings)), paced_(paced) {}

std::shared_ptr<AdSimulation> AdSimulation::NeverFilling() {
    SimulationSettings settings;
    settings.fill.kind = FillPolicy::Kind::Never;
    settings.latencySeconds = 0;
    return std::make_shared<AdSimulation>(std::move(settings), Paced::AtOnce);
}

double AdSimulation::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

size_t AdSimulation::Waiting() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void AdSimulation::After(double seconds, std::weak_ptr<ServiceThread> thread,
                         std::function<void()> task) {
    if (paced_ == Paced::AtOnce) {
        // Without a clock nothing can wait: what is due later (a banner's refresh) never is.
        if (seconds > 0) return;
        // A thread that no longer exists drops the task, as it does in Tick.
        if (std::shared_ptr<ServiceThread> answering = thread.lock())
            answering->Post(std::move(task));
        return;
    }
    std::lock_guard lock(mutex_);
    // A negative delay counts as 0, yet even a task due now waits for the next Tick. The order
    // number settles ties between equal due times.
    pending_.push_back(
        {now_ + std::max(0.0, seconds), nextOrder_++, std::move(thread), std::move(task)});
}

void AdSimulation::Tick(double now) {
    std::vector<Pending> due;
    {
        std::lock_guard lock(mutex_);
        // An earlier time leaves the clock where it is, though tasks already due still run.
        now_ = std::max(now_, now);
        // Waiting tasks move to the front and due ones to the back, which is then cut off. A task
        // queued by an answer during this call therefore waits for a later Tick, even without
        // latency.
        auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                           [this](const Pending& p) { return p.due > now_; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
        pending_.erase(split, pending_.end());
    }
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    std::vector<std::shared_ptr<ServiceThread>> answering;
    for (Pending& p : due)
        if (std::shared_ptr<ServiceThread> thread = p.thread.lock()) {
            thread->Post(std::move(p.task));
            // Each thread is listed once, so it is waited for once, after all its tasks are
            // posted.
            if (std::find(answering.begin(), answering.end(), thread) == answering.end())
                answering.push_back(std::move(thread));
        }
    // The answers reach the game in this frame, whatever the machine's speed.
    for (const auto& thread : answering)
        if (!thread->WaitIdle(std::chrono::seconds(5)))
            engine::Log::Warning("ads: a simulated network took over 5 s to answer");
    // Comes last so that an ad opened by one of these answers is already counted. Now() is used
    // because `now` may lie behind the clock.
    screen_.Advance(Now());
}

Serving AdSimulation::Serve(const std::string& adUnitId) {
    if (settings_.offline) return Serving::NoConnection;
    // Also catches an id of blanks only. Both early returns come before the counter, so they use
    // up neither a failFirst request nor a draw.
    if (adUnitId.find_first_not_of(" \t\r\n") == std::string::npos) return Serving::NoAdUnit;
    const FillPolicy& policy = settings_.PolicyFor(adUnitId);
    std::lock_guard lock(mutex_);
    auto [it, added] = draws_.try_emplace(adUnitId);
    UnitDraws& unit = it->second;
    // Seeded at the unit's first request only; seeding again would repeat the same draw.
    if (added) unit.random.seed(UnitSeed(policy.seed, adUnitId));
    // Counted before the policy is asked: with failFirst 2, requests 1 and 2 fail and request 3
    // fills.
    ++unit.requests;
    const auto fills = [&] {
        switch (policy.kind) {
            case FillPolicy::Kind::Always:
                return true;
            case FillPolicy::Kind::Never:
                return false;
            case FillPolicy::Kind::FailFirst:
                return unit.requests > policy.failFirst;
            case FillPolicy::Kind::Random:
                // 53 bits of the draw as a share from 0 to 1, the same on every library.
                return static_cast<double>(unit.random() >> 11) * 0x1.0p-53 < policy.fillRate;
        }
        return false;
    };
    return fills() ? Serving::Fill : Serving::NoFill;
}

std::string AdSimulation::NextMediatedNetwork() {
    std::lock_guard lock(mutex_);
    if (settings_.mediatedNetworks.empty()) return "AppLovin";
    // With four networks the indexes run 0, 1, 2, 3, 0; the empty list is handled above because %
    // 0 is undefined.
    return settings_.mediatedNetworks[nextNetwork_++ % settings_.mediatedNetworks.size()];
}

}  // namespace sdk::ad_simulation
