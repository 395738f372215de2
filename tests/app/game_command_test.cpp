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

// Without it the game showed a black scene and played a level 1 that was not there.
TEST_F(GameCommandTest, NoContentFolderIsOneClearError) {
    const GameRun run = Game("--headless", "WASHER_CONTENT_DIR=" + (dir_ / "nothing").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.console.find("game: no content folder with levels at"), std::string::npos)
        << run.console;
    EXPECT_EQ(run.console.find('\n'), run.console.size() - 1) << run.console;
}

}  // namespace
