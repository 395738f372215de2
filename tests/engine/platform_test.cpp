#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "tests/support/test_platform.h"

namespace {

TEST(PlatformTest, OpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
        {"https://", false},
        {"market://details?id=x", false},
    };
    for (const Case& c : cases) {
        testing_support::TestPlatform platform;
        engine::LogCapture capture;
        EXPECT_EQ(platform.OpenURL(c.url), c.opened) << c.url;
        EXPECT_EQ(platform.openedUrls.size(), c.opened ? 1u : 0u) << c.url;
        if (!c.opened) {
            EXPECT_FALSE(capture.Lines().empty()) << "a refusal is logged: " << c.url;
        }
    }
}

TEST(PlatformTest, DataDirectoryPrefersFlagThenXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(engine::ResolveDataDirectory(std::string("/tmp/flag"), "washer"), "/tmp/flag");
    EXPECT_EQ(engine::ResolveDataDirectory(std::nullopt, "washer"), "/tmp/xdg/washer");
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(engine::ResolveDataDirectory(std::nullopt, "washer"),
              std::filesystem::path(home) / ".local/share/washer");
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

TEST(PlatformTest, DesktopReportsReachabilityAndMemory) {
    engine::DesktopPlatform online({.dataDir = "/tmp", .offline = false});
    engine::DesktopPlatform offline({.dataDir = "/tmp", .offline = true});
    EXPECT_NE(online.InternetReachability(), engine::Reachability::NotReachable);
    EXPECT_EQ(offline.InternetReachability(), engine::Reachability::NotReachable);
    EXPECT_GT(online.SystemMemoryMB(), 0);
}

TEST(RandomTest, SeedIsLoggedAndRunsRepeat) {
    engine::LogCapture capture;
    engine::Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(engine::Random::Range(0, 10));
    engine::Random::InitState(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(engine::Random::Range(0, 10), first[static_cast<size_t>(i)]);
    bool logged = false;
    for (const auto& line : capture.Lines())
        logged |= line.text.find("random seed 42") != std::string::npos;
    EXPECT_TRUE(logged);

    for (int i = 0; i < 1000; ++i) {
        const int n = engine::Random::Range(-3, 3);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 3);
        const float f = engine::Random::Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    EXPECT_EQ(engine::Random::Range(5, 2), 5);
}

}  // namespace
