#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "sdk/remote_config/document_remote_config.h"
#include "tests/support/test_platform.h"

namespace {

namespace rc = sdk::remote_config;

// The game reads values on the main thread while fetches replace them on the service's
// thread: every read sees one whole value, never a torn one.
TEST(DocumentRemoteConfigConcurrencyTest, ValuesAreReadWhileFetchesReplaceThem) {
    testing_support::TestPlatform temp;
    const auto source = temp.dataDir / "config.json";
    std::ofstream(source) << R"({"AdsMeta_Android": {"BannerAd": 1}})";
    rc::DocumentRemoteConfig service(
        {.source = source.string(), .cacheFile = temp.dataDir / "cache.json"});
    int answers = 0;  // written on the service's thread only
    service.fetchCompleted.Add([&](const rc::ConfigResponse&) { ++answers; });
    for (int i = 0; i < 50; ++i) service.FetchConfigs({}, {}, nullptr);

    const std::set<std::string> whole = {"{}", R"({"BannerAd":1})"};
    while (!service.WaitIdle(std::chrono::milliseconds(1))) {
        ASSERT_TRUE(whole.count(service.GetJson("AdsMeta_Android", "{}")));
    }
    EXPECT_EQ(service.GetJson("AdsMeta_Android", "{}"), R"({"BannerAd":1})");
    EXPECT_EQ(answers, 50);
}

}  // namespace
