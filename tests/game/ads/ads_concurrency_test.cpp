#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "game/ads/ads_manager.h"
#include "sdk/remote_config/document_remote_config.h"
#include "tests/game/ads/ads_fixture.h"

namespace {

namespace rc = sdk::remote_config;
using MaxAndAdmob::Mediation::AdsManager;

class AdsConcurrencyTest : public testing_support::AdsTest {};

// The shipped configuration is read on the service's thread and reaches the record, the
// preference store and the settled event only on the main thread.
TEST_F(AdsConcurrencyTest, TheFetchIsHandedToTheMainThread) {
    auto* service = new rc::DocumentRemoteConfig(
        {.cacheFile = platform().dataDir / rc::DocumentRemoteConfig::kCacheFileName});
    rc::InstallRemoteConfig(std::unique_ptr<rc::RemoteConfigService>(service));
    const std::thread::id mainThread = std::this_thread::get_id();
    int settled = 0;
    bool onMainThread = true;
    game::AdsMetaRemote::onAdsMetaCallback.Add([&] {
        ++settled;
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    });
    remote->FetchRemoteSettings();
    for (int hop = 0; hop < 5; ++hop) {
        ASSERT_TRUE(service->WaitIdle(std::chrono::seconds(30)));
        Step();
    }
    EXPECT_EQ(settled, 1);
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(Config().BannerAd, 0);  // as shipped
}

// Foreground notifications from several SDK threads at once make one app-open attempt.
TEST_F(AdsConcurrencyTest, ForegroundNotificationsFromManyThreadsMakeOneAttempt) {
    StepSeconds(1.0f);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this] {
            for (int i = 0; i < 100; ++i) ads->OnAppStateChanged(sdk::admob::AppState::Foreground);
        });
    for (auto& t : threads) t.join();
    const float before = engine::Time::time();
    Step();
    EXPECT_FLOAT_EQ(ads->AppOpenTimer, before + 1.0f / 60.0f + 5.0f);
}

}  // namespace
