// Rewards and what marks them paid, stopped at every step of their writes: the login reward
// and its "FirstTimeLogin" mark, a waiting "WinningPrice", a level's unlock and its coins.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/atomic_file.h"
#include "engine/content_path.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/gameplay/level_complete_handler.h"
#include "game/heroes/heros_handler.h"
#include "game/heroes/player_guns_handler.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/progress/constants.h"
#include "game/progress/preference_keys.h"
#include "game/progress/save_load.h"
#include "game/progress/xml_data.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr int kStopped = 77;
int stopAt = 0;
int stepsTaken = 0;

void StopAtStep(std::string_view, const fs::path&) {
    if (++stepsTaken == stopAt) ::_exit(kStopped);  // as a kill there would leave the disk
}

class RewardCommitTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        heroes_ = HerosHandler::Load(engine::ContentPath("catalogue/heroes.json"));
        guns_ = PlayerGunsHandler::Load(engine::ContentPath("catalogue/guns.json"));
    }

    // A start of the game: the store, run past its start-up (which finishes what a stop left).
    XMLData* Start() {
        XMLData* data = nullptr;
        LoadScene("First", [&](engine::World& w) {
            data = w.CreateObject("XMLData")->AddComponent<XMLData>();
            data->heroHandler = &heroes_;
            data->playerSelectionHandler = &guns_;
        });
        StepSeconds(0.25f);
        return data;
    }
    engine::Preferences& Prefs() { return world().Prefs(); }

    // Runs what in a child process that stops at its stopAt-th write step; false when it was
    // done before it got there.
    static bool StoppedAt(int step, const std::function<void()>& what) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            stepsTaken = 0;
            stopAt = step;
            engine::SetWriteStepHook(StopAtStep);
            what();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << status;
        return WIFEXITED(status) && WEXITSTATUS(status) == kStopped;
    }

    // The data directory as it was before the reward, for the next stop.
    void Keep() {
        fs::remove_all(kept_);
        fs::copy(platform().dataDir, kept_, fs::copy_options::recursive);
    }
    void PutBack() {
        for (const auto& e : fs::directory_iterator(platform().dataDir)) fs::remove_all(e.path());
        fs::copy(kept_, platform().dataDir, fs::copy_options::recursive);
        RestartWorld();
    }
    void TearDown() override {
        fs::remove_all(kept_);
        WorldTest::TearDown();
    }

    HerosHandler heroes_;
    PlayerGunsHandler guns_;
    fs::path kept_ = platform().dataDir.string() + "-kept";
};

// The login reward wrote its mark and then the coins; a stop between them lost the 500
// coins for good. Stopped at every step now, the next start has both or neither, and pays
// once what is not marked.
TEST_F(RewardCommitTest, ALoginRewardStoppedAtAnyStepIsPaidExactlyOnce) {
    Start();
    Keep();
    int steps = 0;
    for (int step = 1;; ++step) {
        PutBack();
        LoadScene("MainMenu", [&](engine::World& w) {
            auto* data = w.CreateObject("XMLData")->AddComponent<XMLData>();
            data->heroHandler = &heroes_;
            data->playerSelectionHandler = &guns_;
            w.CreateObject("Main Menu")->AddComponent<MainMenuUiHandler>();
        });
        StepSeconds(0.25f);
        if (!StoppedAt(step, [&] { StepSeconds(2); })) break;
        ++steps;
        SCOPED_TRACE(step);
        RestartWorld();
        XMLData* data = Start();
        const bool marked = Prefs().GetInt(prefkeys::kFirstTimeLogin, 0) == 1;
        EXPECT_EQ(data->coins, marked ? 1000 : 500);
        // The next visit of the menu pays what is not marked.
        LoadScene("MainMenu", [](engine::World& w) {
            w.CreateObject("Main Menu")->AddComponent<MainMenuUiHandler>();
        });
        StepSeconds(2);
        EXPECT_EQ(data->coins, 1000);
        EXPECT_EQ(SaveLoad::ReadRecord(SaveLoad::path())->coins, 1000);
        EXPECT_EQ(Prefs().GetInt(prefkeys::kFirstTimeLogin, 0), 1);
        EXPECT_FALSE(fs::exists(SaveLoad::JournalPath()));
    }
    EXPECT_GE(steps, 8) << "the reward's writes have that many steps at least";
}

// A waiting price was paid into the save and then cleared in the preferences: a stop between
// the two paid it again at the next start.
TEST_F(RewardCommitTest, AWaitingPriceStoppedAtAnyStepIsPaidExactlyOnce) {
    Start();
    Prefs().SetInt(prefkeys::kWinningPrice, 250);
    Keep();
    for (int step = 1;; ++step) {
        PutBack();
        if (!StoppedAt(step, [&] { Start(); })) break;
        SCOPED_TRACE(step);
        RestartWorld();
        XMLData* data = Start();
        EXPECT_EQ(data->coins, 750);
        EXPECT_EQ(SaveLoad::ReadRecord(SaveLoad::path())->coins, 750);
        EXPECT_EQ(Prefs().GetInt(prefkeys::kWinningPrice, -1), 0);
    }
}

// The level end saved the unlock, then the coins: a stop between them kept the unlock and
// lost the coins, as the level is not won again. They are one write now.
TEST_F(RewardCommitTest, ALevelsUnlockAndCoinsAreSavedTogether) {
    Start();
    Keep();
    int stops = 0;
    for (int step = 1;; ++step) {
        PutBack();
        Start();
        Constants::SetSinglePlayerLevelData(1);
        auto* screen = world().CreateObject("Level Complete");
        screen->SetActive(false);
        screen->AddComponent<LevelCompleteHandler>();
        if (!StoppedAt(step, [&] { screen->SetActive(true); })) break;
        ++stops;
        SCOPED_TRACE(step);
        RestartWorld();
        XMLData* data = Start();
        const bool unlocked = data->unlockLevels == 2;
        EXPECT_EQ(data->coins > 500, unlocked) << data->coins;
        if (unlocked) {
            EXPECT_GE(data->coins,
                      500 + LevelCompleteHandler::kMinCoins + LevelCompleteHandler::kMinBonus);
        } else {
            EXPECT_EQ(data->coins, 500);
        }
    }
    EXPECT_EQ(stops, 4) << "one crash-safe write: create, flush, backup, rename";
}

}  // namespace
}  // namespace game
