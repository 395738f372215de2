// The whole game as a first-time player meets it, played headless by the autoplay bot from
// the very first start: the consent screen and form, the menus, the levels, the rewards.
// What the run leaves behind is checked the way a person would: the save file through the
// save tool, the analytics events in the data directory's JSON lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/command.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::Quoted;

// A new save holds 500 coins and the first visit of the main menu pays 500 more.
constexpr int kStartingCoins = 500, kLoginReward = 500;
// A level pays 50 to 100 coins and a bonus of 25 to 75.
constexpr int kLeastReward = 75, kMostReward = 175;

struct PlayRun {
    int status = -1;
    std::string console;
    std::vector<int> played;                // "autoplay: playing level N", in order
    std::vector<std::pair<int, int>> paid;  // level, coins: "autoplay: level N paid M coins"
    // Full-screen ads ("ads: AdMob shows the interstitial ad of ...") by the level being
    // played when they showed: from its "playing level N" to the next level's, so a level's
    // count holds its end screens and the way on to the next level; the menus before the
    // first level count for the first.
    std::map<int, int> fullScreenAds;
};

// The bot's "playing level N" and "level N paid M coins" lines.
void ReadBotLines(PlayRun& run) {
    std::istringstream lines(run.console);
    int playing = 0, beforeTheFirst = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("ads: AdMob shows the ") != std::string::npos ||
            line.find("ads: MAX shows the ") != std::string::npos) {
            ++(playing ? run.fullScreenAds[playing] : beforeTheFirst);
        }
        const size_t at = line.find("autoplay: ");
        if (at == std::string::npos) continue;
        const char* text = line.c_str() + at;
        int level = 0, coins = 0;
        char tail = 0;
        if (std::sscanf(text, "autoplay: playing level %d%c", &level, &tail) == 1) {
            run.played.push_back(level);
            if (!playing) run.fullScreenAds[level] += beforeTheFirst;
            playing = level;
        } else if (std::sscanf(text, "autoplay: level %d paid %d coin%c", &level, &coins, &tail) ==
                   3)
            run.paid.emplace_back(level, coins);
    }
}

class PlayThroughTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("play-through-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }

    // The game from its first scene with the bot playing `levels` levels (0: as many as it
    // goes on to by itself); `environment` comes before the command.
    PlayRun Play(int levels, int seed, const std::string& environment = "",
                 const std::string& data = "data") const {
        auto [status, console] = testing_support::RunCommand(
            environment + " " + WASHER_GAME + " --headless --data-dir " +
            Quoted((dir_ / data).string()) + " --consent accept --autoplay" +
            (levels ? " --levels " + std::to_string(levels) : "") + " --seed " +
            std::to_string(seed) + " 2>&1");
        PlayRun run{status, std::move(console), {}, {}};
        ReadBotLines(run);
        return run;
    }

    // The save file as the save tool prints it.
    json Save() const {
        const auto dump =
            testing_support::RunCommand(std::string(WASHER_SAVETOOL) + " dump " +
                                        Quoted((dir_ / "data" / "TavrinGameData.Chull").string()));
        EXPECT_EQ(dump.status, 0) << dump.output;
        return json::parse(dump.output, nullptr, false);
    }

    // "Level_Loaded 1", "ConsentForm_Shown ConsentForm_Shown", "login": each analytics event
    // with its parameter's value, in the order they were sent.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        std::ifstream in(dir_ / "data" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const json entry = json::parse(line, nullptr, false);
            EXPECT_FALSE(entry.is_discarded()) << line;
            if (!entry.contains("event")) continue;  // a consent change
            std::string event = entry["event"];
            for (const auto& [name, value] : entry["parameters"].items())
                if (name == event) event += " " + value.get<std::string>();
            events.push_back(event);
        }
        return events;
    }

    static std::vector<std::string> LevelEvents(const std::vector<std::string>& events) {
        std::vector<std::string> levels;
        for (const auto& e : events)
            if (e.starts_with("Level_")) levels.push_back(e);
        return levels;
    }

    static int Paid(const PlayRun& run) {
        int sum = 0;
        for (const auto& [level, coins] : run.paid) {
            EXPECT_GE(coins, kLeastReward) << "level " << level;
            EXPECT_LE(coins, kMostReward) << "level " << level;
            sum += coins;
        }
        return sum;
    }

    fs::path dir_;
};

TEST_F(PlayThroughTest, FromTheFirstStartTheBotPlaysThreeLevelsAndTheSaveAndAnalyticsAgree) {
    const PlayRun run = Play(3, 7);
    ASSERT_EQ(run.status, 0) << run.console;
    // A first start: the game's consent screen, then the consent form.
    EXPECT_NE(run.console.find("game: the consent screen is answered \"Yes\""), std::string::npos);
    EXPECT_NE(run.console.find("consent: the consent form is on screen"), std::string::npos);
    EXPECT_EQ(run.played, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(run.paid.size(), 3u) << run.console;

    const json save = Save();
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["unlockedLevels"], 4);
    EXPECT_EQ(save["coins"], kStartingCoins + kLoginReward + Paid(run));

    const std::vector<std::string> events = Events();
    EXPECT_EQ(
        LevelEvents(events),
        (std::vector<std::string>{"Level_Loaded 1", "Level_Completed 1", "Level_Loaded 2",
                                  "Level_Completed 2", "Level_Loaded 3", "Level_Completed 3"}));
    // The consent form's answer is reported before the first level is loaded.
    auto at = [&](const std::string& event) {
        return std::find(events.begin(), events.end(), event) - events.begin();
    };
    const auto shown = at("ConsentForm_Shown ConsentForm_Shown");
    const auto granted = at("ConsentForm_Granted ConsentForm_Granted");
    EXPECT_LT(shown, granted);
    EXPECT_LT(granted, at("Level_Loaded 1"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "login"), 1);
}

TEST_F(PlayThroughTest, ASecondStartContinuesFromTheSavedProgress) {
    const PlayRun first = Play(1, 3);
    ASSERT_EQ(first.status, 0) << first.console;
    const json afterFirst = Save();
    ASSERT_TRUE(afterFirst.is_object());

    const PlayRun second = Play(1, 4);
    ASSERT_EQ(second.status, 0) << second.console;
    // Level 1 is not played again, the consent screen and form are not shown again...
    EXPECT_EQ(second.played, std::vector<int>{2});
    EXPECT_EQ(second.console.find("consent screen"), std::string::npos) << second.console;
    EXPECT_EQ(second.console.find("consent: the consent form is on screen"), std::string::npos);
    // ... and the login reward is not paid twice: the coins grow by level 2's reward alone.
    const json afterSecond = Save();
    ASSERT_TRUE(afterSecond.is_object());
    EXPECT_EQ(afterSecond["unlockedLevels"], 3);
    EXPECT_EQ(afterSecond["coins"], afterFirst["coins"].get<int>() + Paid(second));
    EXPECT_EQ(LevelEvents(Events()),
              (std::vector<std::string>{"Level_Loaded 1", "Level_Completed 1", "Level_Loaded 2",
                                        "Level_Completed 2"}));
}

// Without --levels the bot goes on from the first start to the last level the game has:
// here a content folder of the game's own with two levels.
TEST_F(PlayThroughTest, WithoutACountTheBotPlaysOnToTheLastLevel) {
    const fs::path content = fs::path(WASHER_SOURCE_DIR) / "content";
    const fs::path two = dir_ / "content";
    fs::create_directories(two / "levels");
    for (const auto& entry : fs::directory_iterator(content))
        if (entry.path().filename() != "levels")
            fs::create_symlink(entry.path(), two / entry.path().filename());
    for (const char* level : {"level_01.json", "level_02.json"})
        fs::create_symlink(content / "levels" / level, two / "levels" / level);

    const PlayRun run = Play(0, 5, "WASHER_CONTENT_DIR=" + Quoted(two.string()));
    ASSERT_EQ(run.status, 0) << run.console;
    EXPECT_NE(run.console.find("autoplay: every level left to complete"), std::string::npos);
    EXPECT_EQ(run.played, (std::vector<int>{1, 2}));
    EXPECT_NE(run.console.find("autoplay: 2 levels completed in "), std::string::npos);
    const json save = Save();
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["coins"], kStartingCoins + kLoginReward + Paid(run));
}

// A headless run on its fixed step is the same game every time for the same seed: the same
// save, byte for byte, and the same analytics events with the same parameters (only the
// clock's time stamps differ).
TEST_F(PlayThroughTest, TheSameSeedPlaysTheSameGame) {
    auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto untimed = [](const fs::path& file) {
        std::vector<json> entries;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            json entry = json::parse(line, nullptr, false);
            EXPECT_FALSE(entry.is_discarded()) << line;
            entry.erase("time");
            entries.push_back(entry);
        }
        return entries;
    };
    const PlayRun first = Play(2, 11, "", "first");
    const PlayRun second = Play(2, 11, "", "second");
    ASSERT_EQ(first.status, 0) << first.console;
    ASSERT_EQ(second.status, 0) << second.console;
    EXPECT_EQ(first.paid, second.paid);
    const std::string save = bytes(dir_ / "first" / "TavrinGameData.Chull");
    EXPECT_FALSE(save.empty());
    EXPECT_EQ(save, bytes(dir_ / "second" / "TavrinGameData.Chull"));
    const std::vector<json> events = untimed(dir_ / "first" / "analytics.jsonl");
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(),
                      [](const json& e) { return e.value("event", "") == "Level_Completed"; }),
        2);
    EXPECT_EQ(events, untimed(dir_ / "second" / "analytics.jsonl"));
}

// The shipped ad pacing over the whole game, as a player sits through it: no full-screen ad
// in the first level, then at most one a level (at its end), never one on the way between.
// A first start whose configuration cannot be fetched keeps the built-in values, which pace
// no worse.
TEST_F(PlayThroughTest, EveryLevelShowsAtMostOneFullScreenAdAndTheBuiltInValuesNoMore) {
    const PlayRun run = Play(0, 11);
    ASSERT_EQ(run.status, 0) << run.console;
    ASSERT_EQ(run.played.size(), 16u) << run.console;
    int shown = 0;
    for (int level : run.played) {
        SCOPED_TRACE("level " + std::to_string(level));
        const int ads = run.fullScreenAds.count(level) ? run.fullScreenAds.at(level) : 0;
        EXPECT_LE(ads, level == 1 ? 0 : 1);
        shown += ads;
    }
    EXPECT_GE(shown, 8) << "the ads still pay: most levels end with one";

    // A service that never answers (nothing listens on the discard port) and no cache: the
    // built-in values stand.
    fs::remove_all(dir_ / "data");
    auto [status, console] = testing_support::RunCommand(
        std::string(WASHER_GAME) + " --headless --data-dir " + Quoted((dir_ / "data").string()) +
        " --consent accept --autoplay --levels 3 --seed 11" +
        " --remote-config http://127.0.0.1:9/remote_config.json 2>&1");
    PlayRun broken{status, std::move(console), {}, {}, {}};
    ReadBotLines(broken);
    ASSERT_EQ(broken.status, 0) << broken.console;
    ASSERT_NE(broken.console.find("using default values"), std::string::npos) << broken.console;
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level) + " with the built-in values");
        const auto count = [level](const PlayRun& r) {
            return r.fullScreenAds.count(level) ? r.fullScreenAds.at(level) : 0;
        };
        EXPECT_LE(count(broken), count(run));
    }
}

}  // namespace
