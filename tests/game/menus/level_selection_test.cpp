// The level selection: which buttons are pressable, locked, clean or dirty for a count of
// unlocked levels, and what choosing a level does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/menus/level_ui_buttons_handler.h"
#include "game/menus/level_ui_panel_handler.h"
#include "game/progress/constants.h"
#include "tests/game/menus/menu_test_support.h"

namespace {

using engine::Object;
// One button, lock and pair of pictures is made for each level. It is also the highest count the
// tests unlock, so every button can be open.
constexpr int kLevels = 16;

// A test calls Build first, then Open, then compares with ExpectButtons. The pointers below refer
// to objects of the scene loaded last, and each Build sets them anew.
class LevelSelectionTest : public testing_support::MenuTest {
  protected:
    // The panel, closed, with one button per level; then the player data with `unlocked`.
    void Build(int unlocked) {
        data = LoadWithPlayerData(
            [&](engine::World& w) {
                // One test builds several times. Without clearing, new sprites would go behind the
                // first sixteen, and both the panel and the checks would go on using the old ones.
                dirty.clear();
                clean.clear();
                panelObject = w.CreateObject("Level Panel");
                panel = panelObject->AddComponent<game::LevelUIPanelHandler>();
                for (int i = 0; i < kLevels; ++i) {
                    Object* b = w.CreateObject("Level " + std::to_string(i + 1), panelObject);
                    panel->allLevels.emplace_back(b->AddComponent<engine::ui::Button>());
                    panel->allLevelImages.emplace_back(b->AddComponent<engine::ui::Image>());
                    panel->lockObjects.emplace_back(w.CreateObject("Lock", b));
                    // Every sprite is a separate blank object, so comparing pointers shows both
                    // which level a picture belongs to and whether it is the dirty or the clean
                    // one.
                    dirty.push_back(std::make_shared<engine::ui::Sprite>());
                    clean.push_back(std::make_shared<engine::ui::Sprite>());
                }
                panel->allDirtyImages = dirty;
                panel->allCleanImages = clean;
                panel->scrollbar = w.CreateObject("Scroll")->AddComponent<engine::ui::Scrollbar>();
                hero = w.CreateObject("Hero Selection");
                hero->SetActive(false);
                panel->weaponSelection = hero;
                // Closed once everything is wired, so the openings that count are those made by
                // Open, with the lists filled and the player data loaded.
                panelObject->SetActive(false);
            },
            unlocked);
    }
    // The panel reads the count when it becomes active. Switching it off first makes that happen
    // even if it is already open.
    void Open() {
        panelObject->SetActive(false);
        panelObject->SetActive(true);
    }
    // With 7 unlocked, levels 1 to 6 are pressable and clean, level 7 is pressable but still
    // dirty, and levels 8 to 16 are locked and dirty.
    void ExpectButtons(int unlocked) {
        EXPECT_EQ(panel->unlockedLevels, unlocked);
        for (int i = 0; i < kLevels; ++i) {
            SCOPED_TRACE("level " + std::to_string(i + 1));
            const bool open = i + 1 <= unlocked;
            EXPECT_EQ(panel->allLevels[static_cast<size_t>(i)]->interactable, open);
            EXPECT_EQ(panel->lockObjects[static_cast<size_t>(i)]->ActiveSelf(), !open);
            const auto& want = i + 1 < unlocked ? clean : dirty;
            EXPECT_EQ(panel->allLevelImages[static_cast<size_t>(i)]->sprite,
                      want[static_cast<size_t>(i)]);
        }
    }

    game::XMLData* data = nullptr;
    Object* panelObject = nullptr;
    Object* hero = nullptr;
    game::LevelUIPanelHandler* panel = nullptr;
    std::vector<std::shared_ptr<engine::ui::Sprite>> dirty, clean;
};

TEST_F(LevelSelectionTest, ButtonsFollowTheUnlockedCount) {
    // Covers both ends: with 1 no level is clean, and with 16 none is locked while level 16 alone
    // stays dirty.
    for (int unlocked : {1, 2, 7, 16}) {
        SCOPED_TRACE("unlocked " + std::to_string(unlocked));
        Build(unlocked);
        Open();
        ExpectButtons(unlocked);
    }
}

TEST_F(LevelSelectionTest, EveryOpeningRereadsTheCountSoAWonLevelShowsUnlocked) {
    Build(3);
    Open();
    ExpectButtons(3);
    // Changed while the panel is open; the new count shows only after the next opening.
    data->unlockLevels = 4;  // a level was won meanwhile
    Open();
    ExpectButtons(4);
}

TEST_F(LevelSelectionTest, WithoutPlayerDataOnlyTheFirstLevelIsOpen) {
    Build(5);
    // The data held a count of 5, so seeing one open level proves that the panel falls back to 1
    // and does not keep an earlier value.
    world().Destroy(&data->GetObject());
    Step();
    Open();
    ExpectButtons(1);
}

TEST_F(LevelSelectionTest, ChoosingALevelSetsItAndOpensTheHeroSelection) {
    Build(5);
    Open();
    panel->SelectLevel(4);
    // The number is stored as it was passed, counted from 1, so it is not an index into the button
    // lists.
    EXPECT_EQ(game::Constants::currentLevel, 4);
    EXPECT_TRUE(hero->ActiveSelf());
}

TEST_F(LevelSelectionTest, TheListReturnsToItsStartAQuarterSecondAfterOpening) {
    Build(5);
    // Moved away from the start before opening, since a list already at 0 would pass without any
    // reset.
    panel->scrollbar->SetValue(0.8f);
    Open();
    StepSeconds(0.2f);
    // At 0.2 s the list has not moved yet; the next wait brings the total to 0.3 s, past the
    // quarter second.
    EXPECT_FLOAT_EQ(panel->scrollbar->Value(), 0.8f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(panel->scrollbar->Value(), 0.0f);
}

TEST_F(LevelSelectionTest, ALevelButtonShowsItsNumberLockAndOneOfItsPictures) {
    // An empty scene is enough, because the button's handler works without the level panel or
    // player data.
    LoadScene("Button", [](engine::World&) {});
    Object* o = world().CreateObject("Level 9");
    auto* button = o->AddComponent<engine::ui::Button>();
    auto* handler = o->AddComponent<game::LevelUIButtonsHandler>();
    handler->lockObject = world().CreateObject("Lock", o);
    handler->levelNumberText = world().CreateObject("Number", o)->AddComponent<engine::ui::Text>();
    handler->levelImage = o->AddComponent<engine::ui::Image>();
    handler->levelSprites = {std::make_shared<engine::ui::Sprite>(),
                             std::make_shared<engine::ui::Sprite>()};

    // The second argument means locked: true shows the lock and makes the button unpressable,
    // false undoes both.
    handler->SetLevelNumberOfButton(9, true);
    EXPECT_EQ(handler->levelNumberText->text, "9");
    EXPECT_TRUE(handler->lockObject->ActiveSelf());
    EXPECT_FALSE(button->interactable);
    handler->SetLevelNumberOfButton(9, false);
    EXPECT_FALSE(handler->lockObject->ActiveSelf());
    EXPECT_TRUE(button->interactable);

    // Switching the object off and on makes the handler choose a picture. Either of the two is
    // accepted, as the choice is not fixed.
    o->SetActive(false);
    o->SetActive(true);
    const auto& shown = handler->levelImage->sprite;
    EXPECT_TRUE(shown == handler->levelSprites[0] || shown == handler->levelSprites[1]);
    // Plays the number given by the last SetLevelNumberOfButton call, so that call has to come
    // first.
    handler->PlayLevel();
    EXPECT_EQ(game::Constants::currentLevel, 9);
}

}  // namespace
