// Loading panels, the loading screen and dialog boxes: the bar's fill, the percentage text,
// the dialog's type words, and the one dialog manager of the run.
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/dialogue_box.h"
#include "game/menus/dialogue_manager.h"
#include "game/menus/loading_panel_handler.h"
#include "game/menus/loading_screen.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::Object;

// BuildManager is meant to be called from a scene's builder, so that the manager belongs to that
// scene from its start. Tests of the loading bar and of finding a manager do without it.
class LoadingAndDialogsTest : public testing_support::WorldTest {
  protected:
    // A dialog manager with templates that build the box and the loading screen.
    game::DialogueManager* BuildManager(engine::World& w) {
        Object* o = w.CreateObject("Dialogue Manager");
        auto* manager = o->AddComponent<game::DialogueManager>();
        // The canvas is a child of the manager's object, so it stays with the manager when another
        // scene is loaded.
        manager->CanvasObj = w.CreateObject("Canvas", o);
        manager->dialogueBoxTemplate = [](Object* parent) {
            // The template runs when a box is shown, after BuildManager has returned, so it asks
            // for the current world instead of capturing the parameter `w`.
            engine::World& world = engine::World::Get();
            Object* box = world.CreateObject("Dialogue Box", parent);
            auto* dialog = box->AddComponent<game::DialogueBox>();
            auto text = [&](const char* name) {
                return world.CreateObject(name, box)->AddComponent<engine::ui::Text>();
            };
            dialog->titleTxt = text("Title");
            dialog->descTxt = text("Description");
            dialog->buttonName = text("Button Name");
            dialog->acceptBtn =
                world.CreateObject("Button", box)->AddComponent<engine::ui::Button>();
            return box;
        };
        manager->loadingTemplate = [](Object* parent) {
            engine::World& world = engine::World::Get();
            Object* loading = world.CreateObject("Loading", parent);
            auto* screen = loading->AddComponent<game::LoadingScreen>();
            screen->pecentage =
                world.CreateObject("Percent", loading)->AddComponent<engine::ui::Text>();
            screen->loadingBar =
                world.CreateObject("Bar", loading)->AddComponent<engine::ui::Image>();
            // Starts empty, so any fill seen later comes from the load's progress.
            screen->loadingBar->SetFillAmount(0);
            return loading;
        };
        return manager;
    }
};

TEST(LoadingScreenTextTest, ProgressIsAWholePercentWithAtLeastTwoDigits) {
    // 0.05 gains a leading zero, 1.0 keeps its three digits, and 0.004, which is 0.4 percent,
    // shows as zero with both digits.
    struct Case {
        float progress;
        const char* text;
    } cases[] = {
        {0.05f, "05 %"}, {0.9f, "90 %"}, {1.0f, "100 %"}, {0.3f, "30 %"}, {0.004f, "00 %"}};
    for (const Case& c : cases)
        EXPECT_EQ(game::LoadingScreen::ProgressText(c.progress), c.text) << c.progress;
}

TEST_F(LoadingAndDialogsTest, TheLoadingBarReachesExactlyOneAndStays) {
    game::LoadingPanelHandler* panel = nullptr;
    LoadScene("Loading", [&](engine::World& w) {
        Object* o = w.CreateObject("Loading Panel");
        panel = o->AddComponent<game::LoadingPanelHandler>();
        panel->fillSpeed = 0.07f;  // 14.28 s to fill: the last step is a partial one
        panel->loadingBarImage = o->AddComponent<engine::ui::Image>();
        panel->loadingBarImage->SetFillAmount(0);
    });
    StepSeconds(1);
    EXPECT_NEAR(panel->loadingBarImage->FillAmount(), 0.07f, 0.002f);
    StepSeconds(14);
    // By now 15 s have passed, and 15 * 0.07 would be 1.05. The comparison is exact because the
    // fill has to be held at 1, not merely come near it.
    EXPECT_EQ(panel->loadingBarImage->FillAmount(), 1.0f);
    StepSeconds(2);
    EXPECT_EQ(panel->loadingBarImage->FillAmount(), 1.0f);
    // Shown again, it carries on from where it was.
    panel->GetObject().SetActive(false);
    panel->GetObject().SetActive(true);
    EXPECT_EQ(panel->loadingBarImage->FillAmount(), 1.0f);
}

TEST_F(LoadingAndDialogsTest, TheLoadingScreenShowsTheLoadAndGoesWithIt) {
    // The scene has to be registered before showLoading is asked for it, because a name that is
    // not known starts no load.
    world().RegisterScene("Next", [](engine::World& w) { w.CreateObject("Next Scene Marker"); });
    game::DialogueManager* manager = nullptr;
    LoadScene("Menu", [&](engine::World& w) { manager = BuildManager(w); });
    game::LoadingScreen* screen = manager->showLoading("Next");
    ASSERT_TRUE(screen);
    EXPECT_EQ(&screen->GetObject().GetTransform().Parent()->GetObject(), manager->CanvasObj.Get());
    // A Ref turns false once its object is destroyed. The plain `screen` pointer would give no
    // sign of it, so the last check needs this one.
    const engine::Ref<Object> screenObject = &screen->GetObject();
    Step(2);  // the load reports its first progress at the end of a frame
    EXPECT_EQ(screen->pecentage->text, "30 %");
    EXPECT_FLOAT_EQ(screen->loadingBar->FillAmount(), 0.3f);
    Step();
    // The new scene is already active while the loading screen still stands at 60 %. The screen
    // goes one frame later, so code in the new scene can briefly run beneath it.
    EXPECT_EQ(screen->pecentage->text, "60 %");
    EXPECT_EQ(world().ActiveScene().name, "Next");
    Step();
    EXPECT_FALSE(screenObject);  // it does not cover the scene it loaded
    EXPECT_TRUE(world().Find("Next Scene Marker"));
}

TEST_F(LoadingAndDialogsTest, GameplayIsTheGameplaySceneAndOtherUnknownNamesLoadNothing) {
    world().RegisterScene("GamePlay", [](engine::World&) {});
    game::DialogueManager* manager = nullptr;
    LoadScene("Menu", [&](engine::World& w) { manager = BuildManager(w); });
    engine::LogCapture log;
    // An unknown name still returns a screen, but one with no load operation, so callers have to
    // test asyOperation before using it.
    game::LoadingScreen* lost = manager->showLoading("Nowhere");
    EXPECT_FALSE(lost->asyOperation);
    EXPECT_TRUE(log.Contains("Nowhere"));
    // Differs from the registered "GamePlay" in the case of one letter. showLoading maps this one
    // name to that scene; other names have to match.
    game::LoadingScreen* screen = manager->showLoading("Gameplay");
    EXPECT_TRUE(screen->showAds);
    Step(3);
    EXPECT_EQ(world().ActiveScene().name, "GamePlay");
    EXPECT_FALSE(screen->showAds);  // cleared once the load passed half way
}

TEST_F(LoadingAndDialogsTest, TheTypeWordChoosesTheButtonsActionExactly) {
    game::DialogueManager* manager = nullptr;
    LoadScene("Menu", [&](engine::World& w) { manager = BuildManager(w); });
    struct Case {
        const char* type;
        bool closes;
    } cases[] = {{"close", true},   {"Accept", true}, {"Connect", true}, {"watch_video", true},
                 {"accept", false}, {"Close", false}, {"", false},       {"watch video", false}};
    // The word is matched letter for letter: "accept" differs from "Accept" only in case and
    // "watch video" only in the missing underscore, yet neither closes the box.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        game::DialogueBox* box = manager->ShowDialogueBox("Title", "Text", "OK", c.type);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->titleTxt->text, "Title");
        EXPECT_EQ(box->descTxt->text, "Text");
        EXPECT_EQ(box->buttonName->text, "OK");
        // Taken before the press, which may destroy the box and leave `box` pointing at nothing
        // usable.
        const engine::Ref<Object> boxObject = &box->GetObject();
        box->acceptBtn->Press();
        EXPECT_EQ(!boxObject, c.closes);
        // A box whose word did nothing is still open, so it is removed here and the next case
        // starts without it.
        if (boxObject) boxObject->GetWorld().Destroy(boxObject.Get());
    }
}

TEST_F(LoadingAndDialogsTest, ShowingABoxAgainReplacesTheButtonsAction) {
    game::DialogueManager* manager = nullptr;
    LoadScene("Menu", [&](engine::World& w) { manager = BuildManager(w); });
    game::DialogueBox* box = manager->ShowDialogueBox("A", "B", "C", "close");
    // The word "nothing" has no action. The listener added for "close" must go even though none
    // takes its place, or the button would still carry out the old action.
    box->ShowDialogueBox("A", "B", "C", "nothing");
    EXPECT_EQ(box->acceptBtn->onClick.ListenerCount(), 0u);
    const engine::Ref<Object> boxObject = &box->GetObject();
    // Closing does not depend on the button, so it works even for a box whose button does nothing.
    box->ClosePanel();
    EXPECT_FALSE(boxObject);
}

TEST_F(LoadingAndDialogsTest, OneManagerLivesForTheRunAndLaterCopiesRemoveThemselves) {
    game::DialogueManager* first = nullptr;
    LoadScene("One", [&](engine::World& w) { first = BuildManager(w); });
    EXPECT_EQ(game::DialogueManager::Instance(), first);
    game::DialogueManager* second = nullptr;
    LoadScene("Two", [&](engine::World& w) { second = BuildManager(w); });
    const engine::Ref<game::DialogueManager> secondRef = second;
    // The later manager removes itself; after one frame the Ref shows that it is gone, while
    // Instance() still gives the first.
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(game::DialogueManager::Instance(), first);
    EXPECT_TRUE(first->CanvasObj);  // its canvas came along
}

TEST_F(LoadingAndDialogsTest, WithoutARegisteredManagerTheFirstActiveOneIsFound) {
    LoadScene("Empty", [](engine::World&) {});
    EXPECT_EQ(game::DialogueManager::Instance(), nullptr);
    Object* o = world().CreateObject("Manager");
    o->SetActive(false);
    // Added to an inactive object, so the manager does not register itself. Instance() then has to
    // search the scene, and the search passes over inactive objects.
    auto* manager = o->AddComponent<game::DialogueManager>();
    EXPECT_EQ(game::DialogueManager::Instance(), nullptr);  // inactive: not found
    o->SetActive(true);
    EXPECT_EQ(game::DialogueManager::Instance(), manager);
}

}  // namespace
