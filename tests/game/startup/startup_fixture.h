// The ad rig of the start-up scene with its consent flow and analytics: the ads fixture plus
// the consent manager, the analytics handler and the revenue reporter on the facade's
// object, an in-memory analytics service and a consent service set up per test. Frames run
// the way a headless run steps them: every service has answered before each frame.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/startup/firebase_analytics_handler.h"
#include "game/startup/send_max_revenue_info_to_firebase.h"
#include "game/startup/ump_manager.h"
#include "sdk/analytics/simulated_analytics.h"
#include "sdk/consent/simulated_consent.h"
#include "sdk/service_thread.h"
#include "tests/game/ads/ads_fixture.h"

namespace testing_support {

class StartupTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        auto service = std::make_unique<sdk::analytics::SimulatedAnalytics>();
        analyticsService = service.get();
        sdk::analytics::InstallAnalytics(std::move(service));
        InstallConsent({});
        engine::Object& o = ads->GetObject();
        ump = o.AddComponent<game::UmpManager>();
        ump->adsManager = ads;
        ads->umpManager = ump;
        // Analytics is off while the handler is added (it starts when enabled) and switched on
        // for StartAnalytics.
        Config().UseFirebase = false;
        analytics = o.AddComponent<game::FirebaseAnalyticsHandler>();
        analytics->SetEnabled(false);
        analytics->adsManager = ads;
        Config().UseFirebase = true;
        ads->firebaseAnalyticsHandler = analytics;
        revenue = o.AddComponent<game::SendMaxRevenueInfoToFirebase>();
        revenue->SetEnabled(false);
        revenue->firebaseAnalyticsHandler = analytics;
        AdsManager::onAdsInitializationComplete.Add([this] { ++adsReports; });
    }

    void InstallConsent(sdk::consent::SimulatedConsentSettings settings) {
        sdk::consent::InstallConsent(
            std::make_unique<sdk::consent::SimulatedConsent>(std::move(settings)));
    }
    // Starts analytics and the revenue reporter, and waits for the dependency check.
    void StartAnalytics() {
        analytics->SetEnabled(true);
        revenue->SetEnabled(true);
        Settle();
    }
    static void Settle() { ASSERT_TRUE(sdk::ServiceThread::WaitAllIdle(std::chrono::seconds(5))); }
    // Frames of `seconds` game time, each after every service has answered.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Settle();
            Step();
        }
        Settle();
    }
    // The configuration is settled: the facade starts the consent flow; then the flow runs.
    void StartConsentFlow(float seconds = 3) {
        game::AdsMetaRemote::onAdsMetaCallback.Invoke();
        Run(seconds);
    }
    std::vector<std::string> AnalyticsLines() {
        Settle();
        return analyticsService->Lines();
    }
    // Lines of analytics that name this event.
    int Sent(const std::string& event) {
        int n = 0;
        for (const std::string& line : AnalyticsLines())
            n += line.find("\"event\":\"" + event + "\"") != std::string::npos;
        return n;
    }
    sdk::analytics::SimulatedAnalytics* analyticsService = nullptr;
    game::UmpManager* ump = nullptr;
    game::FirebaseAnalyticsHandler* analytics = nullptr;
    game::SendMaxRevenueInfoToFirebase* revenue = nullptr;
    int adsReports = 0;  // onAdsInitializationComplete
};

}  // namespace testing_support
