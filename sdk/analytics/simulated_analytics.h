// The analytics service the game runs against on the desktop and in tests: it appends one
// JSON line per event and per consent change to a file in the data directory (name,
// parameters and time), so a person can read what the game reported.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/analytics/analytics.h"
#include "sdk/service_thread.h"

namespace sdk::analytics {

struct SimulatedAnalyticsSettings {
    // Where the lines go ("analytics.jsonl" in the data directory); empty keeps them in memory.
    std::filesystem::path file;
    DependencyStatus dependencies = DependencyStatus::Available;  // what the check finds
    bool checkCannotStart = false;
    std::chrono::milliseconds latency{0};  // before the check answers
};

class SimulatedAnalytics : public AnalyticsService {
  public:
    explicit SimulatedAnalytics(SimulatedAnalyticsSettings settings = {});
    ~SimulatedAnalytics() override;

    bool CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    App DefaultApp() const override { return {1}; }
    bool LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {}) override;
    void SetConsent(const ConsentMap& consent) override;

    // Every line reported so far, in order, also those the file could not take.
    std::vector<std::string> Lines() const;

  private:
    void Append(std::string line);  // service thread

    const SimulatedAnalyticsSettings settings_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::ofstream out_;
    bool fileFailed_ = false;
    ServiceThread thread_{"the analytics service"};  // last: joins before the rest goes
};

}  // namespace sdk::analytics
