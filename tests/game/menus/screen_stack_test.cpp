// The menu's panel stack and its top bar: push on open, back one panel or to the exit panel,
// the back picture, and balances that follow the economy.
#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/add_ui_panel.h"
#include "game/menus/exit_panel_handler.h"
#include "game/menus/top_bar_ui_handler.h"
#include "game/menus/ui_screens_handler.h"
#include "tests/game/menus/menu_test_support.h"

namespace {

using engine::Object;
using game::UIScreensHandler;

// Builds a small menu of two stackable panels, A and B, and an exit panel that is not part of the
// stack. The pointers refer to the scene built last, so a second Build replaces them all.
class ScreenStackTest : public testing_support::MenuTest {
  protected:
    void Build() {
        LoadScene("Stack", [&](engine::World& w) {
            // Panels start closed, so each push in a test comes from an activation the test can
            // point to.
            auto panel = [&](const char* name) {
                Object* o = w.CreateObject(name);
                o->AddComponent<game::AddUiPanel>();
                o->SetActive(false);
                return o;
            };
            a = panel("A");
            b = panel("B");
            exit = w.CreateObject("Exit");
            exit->AddComponent<game::ExitPanelHandler>();
            exit->SetActive(false);
            screens = w.CreateObject("Screens")->AddComponent<UIScreensHandler>();
            // A is the panel the handler opens by itself, so Build ends with A as the only entry
            // on the stack.
            screens->mainMenuPanel = a;
            screens->exitScreen = exit;
            screens->backImage = w.CreateObject("Back")->AddComponent<engine::ui::Image>();
            screens->exitSprite = exitSprite;
            screens->backSprite = backSprite;
        });
        Step();  // the handler opens the first panel before its first frame
    }
    size_t Depth() const { return screens->screensStack.size(); }
    // Needs a stack that is not empty, as back() on an empty one is undefined; the tests assert
    // the depth before calling it.
    Object* Top() const { return screens->screensStack.back().Get(); }
    const std::shared_ptr<engine::ui::Sprite>& BackPicture() const {
        return screens->backImage->sprite;
    }

    // Two separate sprites, both blank. They are compared by pointer, which is enough to tell
    // which picture the back button shows.
    std::shared_ptr<engine::ui::Sprite> exitSprite = std::make_shared<engine::ui::Sprite>();
    std::shared_ptr<engine::ui::Sprite> backSprite = std::make_shared<engine::ui::Sprite>();
    Object *a = nullptr, *b = nullptr, *exit = nullptr;
    UIScreensHandler* screens = nullptr;
};

TEST_F(ScreenStackTest, BackWithOnePanelOpensTheExitPanelAndKeepsTheStack) {
    Build();
    ASSERT_EQ(Depth(), 1u);
    EXPECT_EQ(Top(), a);
    EXPECT_EQ(BackPicture(), exitSprite);

    engine::LogCapture log;
    // With only A on the stack there is nothing to go back to, so the exit panel opens over A. It
    // carries no AddUiPanel and adds no entry, which is why the depth stays 1.
    screens->BackPress();
    EXPECT_TRUE(log.Contains("backPress"));
    EXPECT_TRUE(log.Contains("Exit opened"));
    EXPECT_TRUE(exit->ActiveSelf());
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(Depth(), 1u);
    EXPECT_EQ(BackPicture(), exitSprite);
}

TEST_F(ScreenStackTest, BOverAThenBackShowsAAgainWithoutASecondPush) {
    Build();
    // Activating B is all it takes: the stack becomes A, B, the covered A is hidden and kept in
    // `objectToClose`, and the button changes from the exit picture to the back picture.
    b->SetActive(true);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(screens->objectToClose.Get(), a);
    ASSERT_EQ(Depth(), 2u);
    EXPECT_EQ(Top(), b);
    EXPECT_EQ(BackPicture(), backSprite);

    // Back removes B and activates A again. That activation must find A already on the stack, or
    // every return would make the stack one deeper.
    screens->BackPress();
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(a->ActiveSelf());
    ASSERT_EQ(Depth(), 1u);  // A came back on its own entry, not a second one
    EXPECT_EQ(Top(), a);
    EXPECT_EQ(BackPicture(), exitSprite);
    EXPECT_FALSE(exit->ActiveSelf());

    // Opening B again works as the first time.
    b->SetActive(true);
    EXPECT_EQ(Depth(), 2u);
    EXPECT_FALSE(a->ActiveSelf());
}

TEST_F(ScreenStackTest, ReactivatingAPanelOnTheStackDoesNotPushItAgain) {
    Build();
    b->SetActive(true);
    // B is closed directly and not through BackPress, so its entry stays on the stack and A stays
    // hidden.
    b->SetActive(false);
    b->SetActive(true);
    EXPECT_EQ(Depth(), 2u);
    EXPECT_FALSE(a->ActiveSelf());  // nothing else was hidden or shown
    // B was already on top when it opened again, so there was no other panel to close.
    EXPECT_FALSE(screens->objectToClose);
}

TEST_F(ScreenStackTest, BackWithoutAHandlerDoesNothing) {
    LoadScene("Bar only", [](engine::World& w) {
        w.CreateObject("Top Bar")->AddComponent<game::TopBarUiHandler>();
    });
    engine::LogCapture log;
    engine::World::Get().FindObjectOfType<game::TopBarUiHandler>()->BackPress();
    // The handler's own BackPress logs this word, so its absence shows that the bar's call reached
    // no handler.
    EXPECT_FALSE(log.Contains("backPress"));
}

TEST_F(ScreenStackTest, ANewMenuSceneStartsWithAnEmptyStackAndANewHandler) {
    Build();
    b->SetActive(true);
    // Kept only to compare addresses. The second Build replaces the scene this handler lives in,
    // so it must not be dereferenced afterwards.
    UIScreensHandler* first = screens;
    Build();
    EXPECT_NE(UIScreensHandler::instance.Get(), first);
    EXPECT_EQ(UIScreensHandler::instance.Get(), screens);
    // Just the new A. Entries carried over from the first scene, which had two, would make it
    // deeper.
    EXPECT_EQ(Depth(), 1u);
}

TEST_F(ScreenStackTest, TheTopBarFollowsEveryEconomyUpdateWhileShown) {
    game::TopBarUiHandler* bar = nullptr;
    engine::ui::Text *coins = nullptr, *gold = nullptr;
    game::XMLData* data = LoadWithPlayerData([&](engine::World& w) {
        Object* o = w.CreateObject("Top Bar");
        bar = o->AddComponent<game::TopBarUiHandler>();
        coins = w.CreateObject("Coins", o)->AddComponent<engine::ui::Text>();
        gold = w.CreateObject("Gold", o)->AddComponent<engine::ui::Text>();
        bar->coinsText = coins;
        bar->goldText = gold;
    });
    EXPECT_EQ(coins->text, "500");
    EXPECT_EQ(gold->text, "10");
    // No step runs between the change and the check, so the bar has to update within the call: 500
    // + 75 is 575 coins, and 10 - 3 is 7 gold.
    data->AddCoins(75);
    data->AddGold(-3);
    EXPECT_EQ(coins->text, "575");
    EXPECT_EQ(gold->text, "7");

    bar->GetObject().SetActive(false);
    // The balance itself still grows to 1575 while the bar is hidden; only the text stays behind
    // until the bar is shown and reads it again.
    data->AddCoins(1000);
    EXPECT_EQ(coins->text, "575");  // hidden: not listening
    bar->GetObject().SetActive(true);
    EXPECT_EQ(coins->text, "1575");  // shown again: the balance at once
}

}  // namespace
