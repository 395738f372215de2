// The level-end flow and the in-level screens: task complete hands over to level complete,
// which unlocks, pays and offers the rate prompt; the navigation buttons and the pause.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "game/gameplay/level_complete_handler.h"
#include "game/gameplay/level_end_task_completed.h"
#include "game/gameplay/pause_ui_handler.h"
#include "game/progress/constants.h"
#include "tests/game/menus/menu_test_support.h"

namespace {

using engine::Object;
using game::Constants;

// Drives the screens that follow a finished level and checks their effect on the player data, the
// current level and the loaded scene. Build sets the level played, then loads a scene with all
// screens closed and keeps pointers to them; a test opens a screen by activating its object, lets
// time pass with StepSeconds and reads the outcome. Delays are checked from both sides, just
// before and just after they run out. A scene load shows as a higher `builds` count or as the main
// menu's name.
class LevelEndTest : public testing_support::MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        auto prompt = std::make_unique<testing_support::CountingRatePrompt>();
        // The pointer is taken before the move, because ownership passes to the installed prompt
        // and `prompt` is empty afterwards.
        ratePrompt = prompt.get();
        sdk::rate_prompt::InstallRatePrompt(std::move(prompt));
        // A tiny main menu with just a marker object is enough to prove that the scene was really
        // loaded.
        world().RegisterScene("MainMenu", [](engine::World& w) { w.CreateObject("Menu Marker"); });
    }
    // The level's screens, all closed, with the player data at `unlocked` and `level` played.
    void Build(int level, int unlocked) {
        // Set before the load, so that code that runs while the scene comes up already sees this
        // level.
        Constants::currentLevel = level;
        data = LoadWithPlayerData(
            [&](engine::World& w) {
                // Counts each run of the builder, so loading the same scene again is visible even
                // though its name does not change.
                ++builds;
                loading = w.CreateObject("Loading Panel");
                loading->SetActive(false);
                Object* screen = w.CreateObject("Level Complete");
                complete = screen->AddComponent<game::LevelCompleteHandler>();
                // Makes a named text below the level-complete screen; the three labels start out
                // the same way.
                auto text = [&](const char* name) {
                    return w.CreateObject(name, screen)->AddComponent<engine::ui::Text>();
                };
                complete->coinsText = text("Coins");
                complete->rewardText = text("Reward");
                complete->totalCoinsText = text("Total");
                complete->nextButton = w.CreateObject("Next", screen);
                complete->loadingObject = loading;
                // Closed once its fields are wired, so the first opening in a test finds every
                // reference in place.
                screen->SetActive(false);
                Object* task = w.CreateObject("Task Complete");
                taskComplete = task->AddComponent<game::LevelEndTaskCompleted>();
                taskComplete->levelCompleteObject = screen;
                task->SetActive(false);
                Object* pauseScreen = w.CreateObject("Pause");
                pause = pauseScreen->AddComponent<game::PauseUiHandler>();
                pause->loadingObject = loading;
                pauseScreen->SetActive(false);
            },
            unlocked);
    }
    void OpenLevelComplete() {
        // Closing first makes every call a fresh opening, even when the screen is already up. The
        // reward test depends on this to be paid 600 times.
        complete->GetObject().SetActive(false);
        complete->GetObject().SetActive(true);
    }

    // Not owned: the installed prompt lives on elsewhere, and this pointer only sets its answer
    // and reads its count.
    testing_support::CountingRatePrompt* ratePrompt = nullptr;
    game::XMLData* data = nullptr;
    game::LevelCompleteHandler* complete = nullptr;
    game::LevelEndTaskCompleted* taskComplete = nullptr;
    game::PauseUiHandler* pause = nullptr;
    Object* loading = nullptr;
    int builds = 0;
};

TEST_F(LevelEndTest, TaskCompleteHandsOverToLevelCompleteAfterTwoSeconds) {
    Build(1, 1);
    taskComplete->GetObject().SetActive(true);
    // 1.9 s is still short of the two seconds and 0.2 s more makes 2.1 s, so the handover must
    // fall between the two checks.
    StepSeconds(1.9f);
    EXPECT_FALSE(complete->GetObject().ActiveSelf());
    // Nothing is paid while the first screen is up; the reward comes with the second.
    EXPECT_EQ(data->coins, 500);
    StepSeconds(0.2f);
    EXPECT_TRUE(complete->GetObject().ActiveSelf());
    EXPECT_FALSE(taskComplete->GetObject().ActiveSelf());
    // The amount is random, so only a gain is checked here.
    EXPECT_GT(data->coins, 500);
    EXPECT_EQ(data->unlockLevels, 2);
}

TEST_F(LevelEndTest, TheRewardLiesInItsRangeAndTheTotalIsTheSumShown) {
    Build(3, 7);
    std::set<int> coinsSeen, bonusSeen;
    // Each range holds 51 values (100 - 50 + 1 and 75 - 25 + 1). With even draws, a given value is
    // missed in all 600 rounds with a chance of about 7 in a million, so seeing all of them is a
    // fair demand.
    for (int i = 0; i < 600; ++i) {
        // Read anew each round, since the coins add up from one opening to the next.
        const int before = data->coins;
        OpenLevelComplete();
        const int coins = complete->coinsValue, bonus = complete->rewardValue;
        ASSERT_GE(coins, 50);
        ASSERT_LE(coins, 100);
        ASSERT_GE(bonus, 25);
        ASSERT_LE(bonus, 75);
        ASSERT_EQ(complete->coinsText->text, std::to_string(coins));
        ASSERT_EQ(complete->rewardText->text, std::to_string(bonus));
        ASSERT_EQ(complete->totalCoinsText->text, std::to_string(coins + bonus));
        ASSERT_EQ(data->coins, before + coins + bonus);
        coinsSeen.insert(coins);
        bonusSeen.insert(bonus);
    }
    // Both ends of both ranges come up: the bounds are inclusive.
    EXPECT_EQ(coinsSeen.size(), 51u);
    EXPECT_EQ(bonusSeen.size(), 51u);
    EXPECT_EQ(data->unlockLevels, 7);  // replaying level 3 unlocked nothing
}

TEST_F(LevelEndTest, FinishingTheHighestUnlockedLevelUnlocksTheNextAndShowsNext) {
    // Played and unlocked level are equal, which is the case that unlocks: 5 becomes 6.
    Build(5, 5);
    OpenLevelComplete();
    EXPECT_EQ(data->unlockLevels, 6);
    EXPECT_TRUE(complete->nextButton->ActiveSelf());
}

TEST_F(LevelEndTest, AfterLevelSixteenNextIsHiddenAndPressedAnywayReplaysSixteen) {
    Build(16, 16);
    OpenLevelComplete();
    EXPECT_FALSE(complete->nextButton->ActiveSelf());
    EXPECT_EQ(data->unlockLevels, 16);
    // The baseline is taken after Build, which has already run the builder.
    const int buildsBefore = builds;
    // Called directly, as the hidden button could not be pressed. There is no level 17 to go to,
    // so the level stays at 16.
    complete->Next();
    EXPECT_EQ(Constants::currentLevel, 16);
    EXPECT_TRUE(loading->ActiveSelf());
    // 4.9 s and then 0.2 s more bracket the five-second wait behind the loading panel.
    StepSeconds(4.9f);
    EXPECT_EQ(builds, buildsBefore);
    StepSeconds(0.2f);
    EXPECT_EQ(builds, buildsBefore + 1);  // the same scene again
    EXPECT_EQ(Constants::currentLevel, 16);
}

TEST_F(LevelEndTest, NextAdvancesTheLevelOnceHoweverOftenItIsPressed) {
    Build(4, 4);
    OpenLevelComplete();
    // A scale other than 1, so that the check below proves that Next puts it back.
    engine::Time::SetTimeScale(0.5f);
    complete->Next();
    complete->Next();
    // Replay after Next must neither undo the advance nor start a second load: the level stays 5
    // and the builder runs once more, not three times.
    complete->Replay();
    EXPECT_EQ(Constants::currentLevel, 5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    const int buildsBefore = builds;
    StepSeconds(5.5f);
    EXPECT_EQ(builds, buildsBefore + 1);
    EXPECT_EQ(Constants::currentLevel, 5);
}

TEST_F(LevelEndTest, HomeLoadsTheMainMenuAfterFiveSecondsBehindTheLoadingPanel) {
    Build(2, 3);
    pause->GetObject().SetActive(true);
    pause->Home();
    EXPECT_TRUE(loading->ActiveSelf());
    StepSeconds(4.9f);
    EXPECT_NE(world().ActiveScene().name, "MainMenu");
    StepSeconds(0.2f);
    EXPECT_EQ(world().ActiveScene().name, "MainMenu");
    EXPECT_TRUE(world().Find("Menu Marker"));
}

TEST_F(LevelEndTest, ResumeClosesThePauseAndPlayWentOnBehindIt) {
    Build(2, 3);
    pause->GetObject().SetActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // pausing does not stop time
    // Slowed first, because at a scale of 1 the last check would pass even if Resume left time
    // alone.
    engine::Time::SetTimeScale(0.25f);
    pause->Resume();
    EXPECT_FALSE(pause->GetObject().ActiveSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelEndTest, TheRatePromptComesAfterLevelsTwoSixAndThirteenOnlyWhenAllowed) {
    for (bool allowed : {true, false}) {
        ratePrompt->mayShow = allowed;
        for (int level = 1; level <= 16; ++level) {
            SCOPED_TRACE(testing::Message() << "level " << level << (allowed ? "" : ", refused"));
            // Every round loads a fresh scene and replaces the pointers to the screens, so each
            // level is opened for the first time.
            Build(level, 16);
            // The prompt is installed once in SetUp and outlives the rebuilds, so its count has to
            // be cleared by hand.
            ratePrompt->shown = 0;
            OpenLevelComplete();
            const bool due = level == 2 || level == 6 || level == 13;
            // The condition covers both parts: level 6 gives 1 when allowed and 0 when refused,
            // level 7 gives 0 either way.
            EXPECT_EQ(ratePrompt->shown, allowed && due ? 1 : 0);
        }
    }
}

}  // namespace
