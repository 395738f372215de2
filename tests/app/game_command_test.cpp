// The game run from the command line, as a player or a script would: exit status and what
// the console says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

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

TEST_F(GameCommandTest, AnAutoplayRunThatStopsShortSaysWhy) {
    const GameRun run = Game("--headless --scene GamePlay --level 1 --autoplay --frames 30");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.console.find("autoplay: the run ended after 30 frames"), std::string::npos)
        << run.console;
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
