/*
 * Exercises the platform layer and the random generator: which links are opened, where saved data
 * goes, what the desktop platform reports and how a launched browser ends. The link cases run on a
 * test platform that lists opened addresses, while the reachability and browser cases use the
 * desktop class itself. Environment variables and the random state belong to the whole process, so
 * a case sets them before relying on them.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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
        // A new platform and log for each case keep the count at 0 or 1 and tie the logged refusal
        // to this address.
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
    // Copied because setenv and unsetenv may invalidate the pointer getenv returned; afterwards
    // oldXdg serves only as a was-it-set test.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    // The flag is used as given, while the XDG directory gets the game's name appended.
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

// A link opened from the game starts the browser program and leaves no finished child
// behind: it is waited for as it ends.
TEST(PlatformTest, TheBrowserLaunchedForALinkIsReapedWhenItEnds) {
    // The process id in the name keeps test runs going at the same time out of each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("browser-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path browser = dir / "browser", pidFile = dir / "pid";
    // The script writes its own id to a ".tmp" file and renames it, so the loop below can't read a
    // half-written number. The stream is a temporary, closed at the end of this statement, before
    // the script is run.
    std::ofstream(browser) << "#!/bin/sh\necho $$ > '" << pidFile.string() << ".tmp' && mv '"
                           << pidFile.string() << ".tmp' '" << pidFile.string() << "'\n";
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    engine::DesktopPlatform platform({.dataDir = dir, .browser = browser.string()});
    ASSERT_TRUE(platform.OpenURL("https://example.com/privacy"));
    // The child says who it is, ends, and is gone from the process table once reaped; a
    // zombie stays until its parent waits for it. (WNOWAIT looks without reaping.)
    pid_t child = 0;
    bool reaped = false;
    // Polls for at least 10 seconds (1000 sleeps of 10 ms) before giving up, and leaves as soon as
    // the child is reaped.
    for (int i = 0; i < 1000 && !reaped; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // While the file is missing the read fails and child stays 0, so the next round tries
        // again.
        if (!child) std::ifstream(pidFile) >> child;
        if (!child) continue;
        siginfo_t info{};
        // A running child and a zombie both make waitid return 0 here; only a child already waited
        // for gives -1 with ECHILD.
        reaped =
            ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) < 0 &&
            errno == ECHILD;
    }
    EXPECT_NE(child, 0) << "the browser program never ran";
    EXPECT_TRUE(reaped) << "the finished browser process is left as a zombie";
    std::filesystem::remove_all(dir);
}

TEST(RandomTest, SeedIsLoggedAndRunsRepeat) {
    // Must exist before InitState, whose log line is looked for below.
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
        // Whole-number ranges leave out the upper bound, so -3 to 3 yields -3 to 2; float ranges
        // may reach theirs.
        EXPECT_LT(n, 3);
        const float f = engine::Random::Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    EXPECT_EQ(engine::Random::Range(5, 2), 5);
}

}  // namespace
