/*
 * Tests the simulated analytics service, which checks each event's names and values and writes the
 * accepted ones to a file as one JSON object per line. Install puts a service behind the global
 * Analytics(), the tests log through it or through the returned reference, and FileLines reads the
 * result back. Writing and the dependency check happen on a service thread, so a test has to wait
 * until that thread is idle before it looks at the outcome.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/log.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/simulated_analytics.h"
#include "sdk/service_thread.h"
#include "tests/support/world_fixture.h"

namespace sdk::analytics {
namespace {

using namespace std::chrono_literals;
using json = nlohmann::ordered_json;

class AnalyticsTest : public testing_support::WorldTest {
  protected:
    std::filesystem::path File() { return platform().dataDir / "analytics.jsonl"; }
    SimulatedAnalytics& Install(SimulatedAnalyticsSettings settings) {
        auto service = std::make_unique<SimulatedAnalytics>(std::move(settings));
        // The reference is taken before ownership moves to the global service, and it is usable
        // only until another service is installed.
        SimulatedAnalytics& s = *service;
        InstallAnalytics(std::move(service));
        return s;
    }
    std::vector<json> FileLines() {
        // Reading earlier could miss lines still queued on the service thread. EXPECT is used
        // because a gtest ASSERT returns without a value, which this function cannot do.
        EXPECT_TRUE(ServiceThread::WaitAllIdle(5s));
        std::vector<json> lines;
        std::ifstream in(File());
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
};

TEST_F(AnalyticsTest, EventsAndConsentBecomeOneJsonLineEach) {
    Install({.file = File()});
    EXPECT_TRUE(Analytics().LogEvent("Level_Completed", {{"Level_Completed", "3"}}));
    EXPECT_TRUE(Analytics().LogEvent(kEventLogin));
    EXPECT_TRUE(Analytics().LogEvent(
        "ad_impression", {{"ad_platform", "AppLovin"}, {"value", 0.0125}, {"currency", "USD"}}));
    // Consent goes into the same file as the events, as a line of its own with a \"consent\"
    // member in place of \"event\".
    Analytics().SetConsent({{ConsentType::AnalyticsStorage, ConsentStatus::Granted},
                            {ConsentType::AdStorage, ConsentStatus::Denied}});

    const std::vector<json> lines = FileLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "Level_Completed");
    EXPECT_EQ(lines[0]["parameters"], json({{"Level_Completed", "3"}}));
    EXPECT_EQ(lines[1]["event"], "login");
    EXPECT_TRUE(lines[1]["parameters"].empty());
    // Parameters keep their order; numbers stay numbers.
    EXPECT_EQ(lines[2]["parameters"].dump(),
              R"({"ad_platform":"AppLovin","value":0.0125,"currency":"USD"})");
    EXPECT_EQ(lines[3]["consent"],
              json({{"analytics_storage", "granted"}, {"ad_storage", "denied"}}));
    // The time differs in each run, so its fixed length is checked and not its value.
    for (const json& line : lines) EXPECT_EQ(line["time"].get<std::string>().size(), 24u);
}

TEST_F(AnalyticsTest, TheServiceRefusesNamesItDoesNotAllow) {
    SimulatedAnalytics& service = Install({.file = File()});
    // Each case breaks one rule: an empty name, 41 characters where 40 are allowed, a leading
    // digit, a hyphen, the reserved firebase_ prefix, a space in a parameter name, and a value of
    // 101 characters where 100 are allowed.
    struct Case {
        std::string name;
        std::vector<Parameter> parameters;
    } cases[] = {
        {"", {}},
        {std::string(41, 'a'), {}},
        {"3rd_level", {}},
        {"level-done", {}},
        {"firebase_event", {}},
        {"fine", {{"bad name", "x"}}},
        {"fine", {{"value", std::string(101, 'x')}}},
    };
    for (const Case& c : cases) EXPECT_FALSE(service.LogEvent(c.name, c.parameters)) << c.name;
    EXPECT_TRUE(service.LogEvent("pause_press_", {{"pause_press_", ""}}));
    const std::vector<json> lines = FileLines();
    // A refused event must leave no trace in the file. The one line is the accepted event, whose
    // trailing underscore and empty value are both allowed.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["parameters"]["pause_press_"], "");
}

TEST_F(AnalyticsTest, TheDependencyCheckAnswersOnTheServiceThread) {
    for (DependencyStatus status :
         {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        Install({.dependencies = status});
        std::optional<DependencyStatus> found;
        std::thread::id on;
        // The callback writes to locals of this loop, so the wait below is needed both before they
        // are read and before they go out of scope.
        EXPECT_TRUE(Analytics().CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            found = s;
            on = std::this_thread::get_id();
        }));
        ASSERT_TRUE(ServiceThread::WaitAllIdle(5s));
        EXPECT_EQ(found, status);
        EXPECT_NE(on, std::this_thread::get_id());
    }
    // When the check cannot start, the call returns false and the callback must not run, which
    // FAIL would report.
    Install({.checkCannotStart = true});
    EXPECT_FALSE(Analytics().CheckAndFixDependenciesAsync([](DependencyStatus) { FAIL(); }));
    EXPECT_EQ(ParseDependencyStatus("UnavailableUpdating"), DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(ParseDependencyStatus("Broken"), std::nullopt);
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndEventsGoOn) {
    // A directory at that path makes opening the file for writing fail, whatever rights the user
    // has.
    std::filesystem::create_directories(File());  // a directory where the file should be
    engine::LogCapture log;
    SimulatedAnalytics& service = Install({.file = File()});
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(service.LogEvent("store_opened", {{"store_opened", "opened"}}));
    ASSERT_TRUE(ServiceThread::WaitAllIdle(5s));
    int reports = 0;
    for (const engine::LogLine& line : log.Lines())
        reports += line.text.find("analytics: cannot write") != std::string::npos;
    EXPECT_EQ(reports, 1);
    // The service keeps its lines in memory as well, so all three events are there although none
    // reached the file.
    EXPECT_EQ(service.Lines().size(), 3u);
}

}  // namespace
}  // namespace sdk::analytics
