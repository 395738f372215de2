// The game run from the command line, as a player or a script would: exit status and what
// the console says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "engine/log.h"
#include "tests/support/command.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string console;  // stdout and stderr
};

class GameCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("game-command-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    GameRun Game(const std::string& args, const std::string& environment = "") const {
        const std::string command = environment + " " + WASHER_GAME + " --data-dir " +
                                    (dir_ / "data").string() + " " + args + " 2>&1";
        auto [status, console] = testing_support::RunCommand(command);
        return {status, std::move(console)};
    }

    // A save of the player's own, written before the first start.
    void WriteSave(const std::string& record) const {
        fs::create_directories(dir_ / "data");
        const std::string command = std::string(WASHER_SAVETOOL) + " write " +
                                    (dir_ / "data" / "TavrinGameData.Chull").string();
        FILE* pipe = ::popen(command.c_str(), "w");
        ASSERT_NE(pipe, nullptr);
        std::fwrite(record.data(), 1, record.size(), pipe);
        ASSERT_EQ(::pclose(pipe), 0) << record;
    }

    fs::path dir_;
};

TEST_F(GameCommandTest, AnUnknownSceneListsTheScenesThereAre) {
    const GameRun run = Game("--headless --scene Nowhere");
    EXPECT_EQ(run.status, 2);
    const size_t line = run.console.find("game: no scene named 'Nowhere'; the scenes are ");
    ASSERT_NE(line, std::string::npos) << run.console;
    EXPECT_NE(run.console.find("GamePlay", line), std::string::npos) << run.console;
}

TEST_F(GameCommandTest, WindowOnlyFlagsWithHeadlessAreBadUsage) {
    const GameRun run = Game("--headless --screenshot shot.png");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.console, "game: --fps and --screenshot need the window; leave out --headless\n");
}

// Level 1 needs about 11 s of game time: the old hidden limit of 600 frames ended the run
// at 10 s with status 1 and not a word.
TEST_F(GameCommandTest, AutoplayCompletesALevelWithoutBeingGivenATimeLimit) {
    const GameRun run = Game("--headless --scene GamePlay --level 1 --autoplay");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_NE(run.console.find("Level Completed"), std::string::npos);
}

// The back of the wall is two fifths of the level and cannot be seen from the start: the
// bot walks round the wall with the joystick, as a player would, to finish the level.
TEST_F(GameCommandTest, AutoplayWalksToWhatItCannotSeeFromTheStart) {
    const fs::path content = dir_ / "content";
    fs::copy(fs::path(WASHER_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    for (const auto& level : fs::directory_iterator(content / "levels")) fs::remove(level.path());
    std::ofstream(content / "levels" / "level_01.json") << R"({
        "name": "Yard Wall", "showText": true, "textToShow": "Wash both sides of the wall",
        "start": { "position": [0, 1, 0], "euler": [0, 0, 0] },
        "levelCompleteOn": 95,
        "surfaces": [
            { "name": "Front", "shape": "quad", "position": [0, 1.5, 3.95], "euler": [0, 180, 0],
              "size": [4, 2] },
            { "name": "Back", "shape": "quad", "position": [0, 1.5, 5.05], "size": [4, 2] }
        ],
        "scenery": [
            { "name": "Ground", "shape": "plane", "position": [0, 0, 4], "size": [16, 16] },
            { "name": "Wall", "shape": "box", "position": [0, 1.5, 4.5], "size": [4.4, 3, 1] }
        ]
    })";
    const GameRun run = Game("--headless --scene GamePlay --level 1 --autoplay --seed 7",
                             "WASHER_CONTENT_DIR=" + testing_support::Quoted(content.string()));
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_NE(run.console.find("autoplay: level 1, walking "), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("Level Completed"), std::string::npos);
}

TEST_F(GameCommandTest, AnAutoplayRunThatStopsShortSaysWhy) {
    const GameRun run = Game("--headless --scene GamePlay --level 1 --autoplay --frames 30");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.console.find("autoplay: the run ended after 30 frames"), std::string::npos)
        << run.console;
}

// The frames can end after the last level was washed but before its level-complete screen
// came: the run did what it was asked, and says so.
TEST_F(GameCommandTest, AnAutoplayRunWhoseFramesEndAfterItsLastLevelSucceeds) {
    const GameRun full =
        Game("--headless --scene GamePlay --level 1 --autoplay --levels 1 --seed 5");
    ASSERT_EQ(full.status, 0) << full.console;
    const size_t at = full.console.find("game: ran ");
    ASSERT_NE(at, std::string::npos) << full.console;
    // The same seed and the same first start, ended half a second before the level-complete
    // screen: the level is washed by then (the task-complete panel stands for 2 s).
    const int frames = std::stoi(full.console.substr(at + 10)) - 30;
    fs::remove_all(dir_ / "data");
    const GameRun run = Game(engine::Str("--headless --scene GamePlay --level 1 --autoplay ",
                                         "--levels 1 --seed 5 --frames ", frames));
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_NE(
        run.console.find("autoplay: 1 of 1 level completed; the run ended after " +
                         std::to_string(frames) + " frames, before the last level-complete screen"),
        std::string::npos)
        << run.console;
}

// The bot goes from the main menu through the hero screen into the level; the level says
// which hero's gun it shows.
TEST_F(GameCommandTest, AutoplayBuysTheHeroItIsToldToWhenTheCoinsAllow) {
    struct Case {
        int coins;
        const char* said;
        const char* played;
    };
    // Foam, hero 2, costs 2500; the first visit of the main menu pays 500 more.
    for (const Case c :
         {Case{2000, "autoplay: buying Foam for 2500 coins", "gameplay: hero 1 (Foam)"},
          Case{1999, "autoplay: Foam costs 2500 coins and the balance is 2499; playing with Splash",
               "gameplay: hero 0 (Splash)"}}) {
        fs::remove_all(dir_ / "data");
        WriteSave(R"({"characterName": "", "coins": )" + std::to_string(c.coins) +
                  R"(, "unlockedLevels": 1, "gold": 10, "gunData": [], "heroData": []})");
        const GameRun run = Game("--headless --consent accept --autoplay --levels 1 --buy-hero 2");
        EXPECT_EQ(run.status, 0) << run.console;
        EXPECT_NE(run.console.find(c.said), std::string::npos) << run.console;
        EXPECT_NE(run.console.find(c.played), std::string::npos) << run.console;
        EXPECT_NE(run.console.find("autoplay: 1 level completed"), std::string::npos);
    }
}

// Started in the menu, the bot pressed on before the save was read a moment after the
// start: the level selection never opened and the run timed out.
TEST_F(GameCommandTest, AutoplayStartedInTheMenuPlaysThePlayersNextLevel) {
    WriteSave(R"({"characterName": "", "coins": 100, "unlockedLevels": 3, "gold": 10,)"
              R"( "gunData": [], "heroData": []})");
    const GameRun run = Game("--headless --scene MainMenu --autoplay --levels 1");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_NE(run.console.find("autoplay: playing level 3"), std::string::npos) << run.console;
}

TEST_F(GameCommandTest, ADataDirectoryThatCannotBeWrittenIsSaidAndTheRunGoesOn) {
    std::ofstream(dir_ / "data") << "a file where the directory should be";
    const GameRun run = Game("--headless --scene GamePlay --frames 3");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_NE(run.console.find("game: cannot write the data directory"), std::string::npos)
        << run.console;
    EXPECT_NE(run.console.find("playing on without saving"), std::string::npos);
}

// The buttons are pressed as they come on screen, through the start-up into the menus; a
// button that never comes makes the run fail, naming it.
TEST_F(GameCommandTest, PressGoesThroughTheMenusAndNamesAButtonThatNeverCame) {
    const GameRun run =
        Game("--headless --consent accept --press 'Play Button,Level Button 1' --frames 600");
    EXPECT_EQ(run.status, 0) << run.console;
    const size_t play = run.console.find("game: pressing Play Button");
    ASSERT_NE(play, std::string::npos) << run.console;
    EXPECT_NE(run.console.find("game: pressing Level Button 1", play), std::string::npos);

    const GameRun missing = Game("--headless --consent accept --press 'Nowhere' --frames 300");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.console.find("game: the run ended before --press could press 'Nowhere'"),
              std::string::npos)
        << missing.console;
}

// Without it the game showed a black scene and played a level 1 that was not there.
TEST_F(GameCommandTest, NoContentFolderIsOneClearError) {
    const GameRun run = Game("--headless", "WASHER_CONTENT_DIR=" + (dir_ / "nothing").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.console.find("game: no content folder with levels at"), std::string::npos)
        << run.console;
    EXPECT_EQ(run.console.find('\n'), run.console.size() - 1) << run.console;
}

// A content folder whose first level is missing, is a folder or cannot be read is named as
// such, not as a missing content folder.
TEST_F(GameCommandTest, AFirstLevelThatCannotBeReadIsNamedInOneLine) {
    const fs::path content = dir_ / "content";
    const fs::path first = content / "levels" / "level_01.json";
    const struct {
        std::function<void()> make;
        std::string line;
    } cases[] = {
        {[&] { fs::create_directories(content / "levels"); },
         "the first level \"" + first.string() + "\" is missing; the game starts with it"},
        {[&] { fs::create_directories(first); },
         "the first level \"" + first.string() + "\" is not a file"},
        {[&] {
             fs::create_directories(content / "levels");
             std::ofstream(first) << "{}";
             fs::permissions(first, fs::perms::none);
         },
         "the first level \"" + first.string() + "\" cannot be read (Permission denied)"},
        {[&] {
             fs::create_directories(content / "levels");
             fs::create_symlink("level_01.json", first);
         },
         "the first level \"" + first.string() +
             "\" cannot be read (Too many levels of symbolic links)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        fs::remove_all(content);
        c.make();
        if (c.line.find("cannot be read") != std::string::npos && std::ifstream(first).is_open())
            continue;  // run as root: every file can be read
        const GameRun run =
            Game("--headless", "WASHER_CONTENT_DIR=" + testing_support::Quoted(content.string()));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.console, "game: " + c.line + "\n");
        fs::remove_all(content);
    }
}

// No ad failure holds the start-up: with every request failing, or half of them, the first
// scene still hands over to the main menu.
TEST_F(GameCommandTest, TheStartUpReachesTheMainMenuWhateverTheAdNetworksAnswer) {
    // The first start goes from the splash straight on to the consent screen; the later ones
    // wait on the splash for its app-open ad, which may come or not.
    for (const char* ads : {"nofill", "flaky", "fill"}) {
        const GameRun run = Game(std::string("--headless --ads ") + ads +
                                 " --until-scene MainMenu --max-seconds 30");
        EXPECT_EQ(run.status, 0) << ads << ":\n" << run.console;
        EXPECT_NE(run.console.find("engine: scene 'Splash' loaded"), std::string::npos) << ads;
        EXPECT_NE(run.console.find("game: scene 'MainMenu' reached"), std::string::npos) << ads;
        if (std::string(ads) == "fill") {
            EXPECT_NE(run.console.find("AdMob shows the appOpen ad"), std::string::npos)
                << run.console;
        }
    }
}

TEST_F(GameCommandTest, ABadAdSettingsFileIsNamedAndTheGameGoesOn) {
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "simulated_ads.json") << R"({"fill": "sometimes"})";
    const GameRun run = Game("--headless --scene GamePlay --frames 3");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_NE(run.console.find("simulated_ads.json: member 'fill': expected"), std::string::npos)
        << run.console;
    EXPECT_NE(run.console.find("the simulated networks keep their defaults"), std::string::npos);
}

}  // namespace
