#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "game/startup/firebase_analytics_handler.h"
#include "tests/game/startup/startup_fixture.h"

namespace game {
namespace {

// Revenue arrives on network threads while analytics starts on its own thread and the main
// thread sends events: the start-up flag is the only thing they share.
class FirebaseAnalyticsConcurrencyTest : public testing_support::StartupTest {};

TEST_F(FirebaseAnalyticsConcurrencyTest, RevenueThreadsReadTheFlagTheAnalyticsThreadWrites) {
    revenue->SetEnabled(true);
    std::atomic<bool> stop{false};
    std::vector<std::thread> networks;
    for (sdk::max::AdEvents* events : {&maxNetwork->interstitialEvents, &maxNetwork->bannerEvents})
        networks.emplace_back([events, &stop] {
            while (!stop.load())
                events->onAdRevenuePaid.Invoke("unit", {"unit", "INTER", "net", 0.5});
        });
    analytics->SetEnabled(true);  // the dependency check answers on the analytics thread
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!analytics->FirebaseInitialized() && std::chrono::steady_clock::now() < deadline)
        ads->UpdateAnalytics("store_opened", "store_opened", "opened");
    EXPECT_TRUE(analytics->FirebaseInitialized());
    ads->UpdateAnalytics("store_opened", "store_opened", "opened");
    stop = true;
    for (std::thread& t : networks) t.join();
    Settle();
    EXPECT_GE(Sent("store_opened"), 1);
}

}  // namespace
}  // namespace game
