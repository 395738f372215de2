/*
 * Drives the analytics handler and the revenue reporter through the ads facade and the ad
 * networks' events, then reads the lines the in-memory analytics service recorded. Named events
 * depend on both the handler having started and the configuration switch, while revenue depends on
 * the start alone. The handler makes its start decision when it is enabled, so tests set the
 * configuration, network state and service before StartAnalytics.
 */
#include "game/startup/firebase_analytics_handler.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/game/startup/startup_fixture.h"

namespace game {
namespace {

namespace analytics = sdk::analytics;

class FirebaseAnalyticsHandlerTest : public testing_support::StartupTest {
  protected:
    // A paid impression, reported on the network's thread as MAX does.
    void PaidImpression(sdk::max::AdEvents& events, const char* format) {
        // The lambda captures the parameters by reference, which holds because the thread is
        // joined before this method returns. Settle comes after the join, so the report has been
        // made by the time the service threads are awaited.
        std::thread([&] {
            events.onAdRevenuePaid.Invoke("unit-7",
                                          {"unit-7", format, "AppLovin Exchange", 0.0125});
        }).join();
        Settle();
    }
    void InstallAnalytics(analytics::SimulatedAnalyticsSettings settings) {
        auto service = std::make_unique<analytics::SimulatedAnalytics>(std::move(settings));
        // The pointer is taken before ownership moves away. It must follow each replacement, since
        // AnalyticsLines and Sent read through it and would otherwise look at the previous
        // service.
        analyticsService = service.get();
        analytics::InstallAnalytics(std::move(service));
    }
};

TEST_F(FirebaseAnalyticsHandlerTest, StartingSendsTheLoginEventAndEventsGoOutWithOneParameter) {
    EXPECT_FALSE(analytics->FirebaseInitialized());
    engine::LogCapture log;
    StartAnalytics();
    EXPECT_TRUE(analytics->FirebaseInitialized());
    ads->UpdateAnalytics("Level_Completed", "Level_Completed", "4");
    ads->UpdateAnalytics("pause_press_", "pause_press_", "");
    const std::vector<std::string> lines = AnalyticsLines();
    // Login is the first line although no test code sends it: the start itself does. The two calls
    // above add the second and third lines, in call order.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"("event":"login","parameters":{})"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("parameters":{"Level_Completed":"4"})"), std::string::npos);
    EXPECT_NE(lines[2].find(R"("parameters":{"pause_press_":""})"), std::string::npos)
        << "an empty value is still sent";
    EXPECT_TRUE(log.Contains("Tavrin firebase event successfully sentLevel_Completed:4"));
}

TEST_F(FirebaseAnalyticsHandlerTest, TheSwitchDropsNamedEventsButNotRevenue) {
    StartAnalytics();
    Config().UseFirebase = false;  // switched off after the handler started
    ads->UpdateAnalytics("store_opened", "store_opened", "opened");
    PaidImpression(maxNetwork->interstitialEvents, "INTER");
    EXPECT_EQ(Sent("store_opened"), 0);
    ASSERT_EQ(Sent("ad_impression"), 1);
    // Only the login event came before it, so the last line is the impression. The whole parameter
    // list is compared, which also fixes the order of the parameters and the value as an unquoted
    // number.
    EXPECT_NE(
        AnalyticsLines().back().find(
            R"("parameters":{"ad_platform":"AppLovin","ad_source":"AppLovin Exchange",)"
            R"("ad_unit_name":"unit-7","value":0.0125,"ad_format":"INTER","currency":"USD"})"),
        std::string::npos)
        << AnalyticsLines().back();
}

TEST_F(FirebaseAnalyticsHandlerTest, RevenueOfTheFourFormatsIsReportedOnlyOnceStarted) {
    sdk::max::MaxService& max = *maxNetwork;
    revenue->SetEnabled(true);
    // The reporter is enabled and hears this impression, but drops it because the handler has not
    // started. It is not kept for later either: the count below is 4, not 5.
    PaidImpression(max.bannerEvents, "BANNER");
    EXPECT_EQ(Sent("ad_impression"), 0) << "analytics has not started";
    StartAnalytics();
    // StartAnalytics enabled the reporter a second time. Four impressions giving four events shows
    // that this does not subscribe it twice.
    for (auto [events, format] : {std::pair{&max.interstitialEvents, "INTER"},
                                  {&max.rewardedEvents, "REWARDED"},
                                  {&max.bannerEvents, "BANNER"},
                                  {&max.mrecEvents, "MREC"}})
        PaidImpression(*events, format);
    EXPECT_EQ(Sent("ad_impression"), 4);
    revenue->SetEnabled(false);
    PaidImpression(max.mrecEvents, "MREC");
    EXPECT_EQ(Sent("ad_impression"), 4) << "a disabled reporter no longer listens";
}

TEST_F(FirebaseAnalyticsHandlerTest, AnalyticsStaysOffWhenItCannotOrMayNotStart) {
    struct Case {
        const char* what;
        analytics::SimulatedAnalyticsSettings settings;
        bool offline;
        bool useFirebase;
        const char* logged;  // null: nothing is said
    } cases[] = {
        {"offline", {}, true, true, nullptr},
        {"switched off", {}, false, false, nullptr},
        {"dependencies missing",
         {.dependencies = analytics::DependencyStatus::UnavailableMissing},
         false,
         true,
         "Could not resolve all Firebase dependencies: UnavailableMissing"},
        {"check cannot start",
         {.checkCannotStart = true},
         false,
         true,
         "Tavrin Exception in firebase initialization"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallAnalytics(c.settings);
        // Network state and switch are set before StartAnalytics because the handler looks at them
        // when it is enabled.
        platform().reachability = c.offline ? engine::Reachability::NotReachable
                                            : engine::Reachability::ReachableViaLocalAreaNetwork;
        Config().UseFirebase = c.useFirebase;
        engine::LogCapture log;
        StartAnalytics();
        // Both obstacles are removed before the event is sent, so its absence can only come from
        // the handler not having started, not from the switch or the network.
        Config().UseFirebase = true;  // a later change does not start it
        platform().reachability = engine::Reachability::ReachableViaLocalAreaNetwork;
        ads->UpdateAnalytics("settings_press", "settings_press", "pressed");
        EXPECT_FALSE(analytics->FirebaseInitialized());
        EXPECT_TRUE(AnalyticsLines().empty());
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // Disabling both components makes the next pass's StartAnalytics a real change from off to
        // on; without it the handler would not attempt another start.
        analytics->SetEnabled(false);
        revenue->SetEnabled(false);
    }
}

TEST_F(FirebaseAnalyticsHandlerTest, ConsentHandedOverTwiceReplacesBothEntries) {
    analytics->SendFirebaseConsentDetail(true, false);
    analytics->SendFirebaseConsentDetail(false, true);
    // The entries are keyed by consent type, so the second call overwrites the first one's values
    // and the size stays 2 instead of growing to 4.
    EXPECT_EQ(analytics->consentdata.size(), 2u);
    EXPECT_EQ(analytics->consentdata[analytics::ConsentType::AnalyticsStorage],
              analytics::ConsentStatus::Denied);
    // After the call with (false, true) this holds Granted, the status of the second argument,
    // which is ad storage; analytics storage is Denied at the same moment.
    EXPECT_EQ(analytics->_consentStatus, analytics::ConsentStatus::Granted);
    const std::vector<std::string> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 2u) << "handed over each time, started or not";
    EXPECT_NE(lines[0].find(R"({"consent":{"analytics_storage":"granted","ad_storage":"denied"})"),
              std::string::npos);
    EXPECT_NE(lines[1].find(R"({"consent":{"analytics_storage":"denied","ad_storage":"granted"})"),
              std::string::npos);
}

}  // namespace
}  // namespace game
