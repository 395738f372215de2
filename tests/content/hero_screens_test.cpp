// The hero screens as the main menu builds them, pressed the way a player does: from the
// level selection to the level, the unlock panel for the hero on the card, the arrows at
// the row's ends, the store's tabs, and the camera's way to each hero and back.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/hero_screens.h"
#include "content/main_menu_scene.h"
#include "content/scenes.h"
#include "content/store_screen.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/heroes/hero_selection_ui_handler.h"
#include "game/heroes/heros_handler.h"
#include "game/heroes/player_guns_handler.h"
#include "game/heroes/wrestler_selection_camera.h"
#include "game/menus/ui_screens_handler.h"
#include "game/progress/constants.h"
#include "game/progress/scene_names.h"
#include "game/progress/xml_data.h"
#include "sdk/rate_prompt/rate_prompt.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::Object;

// Loads the main menu scene into a test world, presses its buttons by name, and reads back what is
// shown, the texts, the player data and the camera's position. SetUp first installs this rate
// prompt service, which refuses to show, then registers the scenes, loads the menu and lets its
// start-up run before a test presses anything. Press steps one frame after the click, so the next
// check sees its result. Screens open in the player's order, and OpenHeroScreen takes that way for
// the hero tests.
class NeverPrompt : public sdk::rate_prompt::RatePromptService {
  public:
    bool MayShow() const override { return false; }
    void Show() override {}
    bool IsShowing() const override { return false; }
};

class HeroScreensTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Installed before the scene loads, so anything that asks for the service during start-up
        // already gets the refusing one.
        sdk::rate_prompt::InstallRatePrompt(std::make_unique<NeverPrompt>());
        content::RegisterScenes(world());
        world().LoadSceneImmediately(content::kMainMenuSceneName);
        StepSeconds(2.0f);  // the player data's start-up and the login reward
        // Taken once the start-up has run. The tests read it only while the scene loaded above is
        // still the active one.
        data = game::XMLData::instance.Get();
    }
    Object& Find(const std::string& name) {
        Object* o = world().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Gives false, and clicks nothing, when the object is missing, has no button or the button is
    // not interactable. That lets a test use the result to ask whether play is allowed.
    bool Press(const std::string& name) {
        Object* o = world().Find(name);
        auto* button = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        if (!button || !button->IsInteractable()) return false;
        button->Press();
        Step();
        return true;
    }
    // A missing object counts as not shown, and so does an active one under an inactive parent.
    bool Shown(const std::string& name) {
        const Object* o = world().Find(name);
        return o && o->ActiveInHierarchy();
    }
    game::HeroSelectionUiHandler& Screen() {
        return *Find(content::kHeroSelectionPanelName).GetComponent<game::HeroSelectionUiHandler>();
    }
    // The level's button must be interactable, so a test raises unlockLevels before asking for a
    // later level. A failed ASSERT leaves only this helper, not the test that called it.
    void OpenHeroScreen(int level = 1) {
        ASSERT_TRUE(Press(content::kMainMenuPlayButton));
        ASSERT_TRUE(Press(content::LevelButtonName(level)));
        ASSERT_TRUE(Shown(content::kHeroSelectionPanelName));
    }
    const engine::Transform& Camera() { return Find("Main Camera").GetTransform(); }

    game::XMLData* data = nullptr;
};

TEST_F(HeroScreensTest, FromTheLevelSelectionThroughTheHeroScreenIntoTheLevel) {
    data->unlockLevels = 3;
    OpenHeroScreen(3);
    EXPECT_EQ(Find("Hero Selection Level").GetComponent<engine::ui::Text>()->text, "LEVEL 3");
    EXPECT_EQ(Find("Hero Name").GetComponent<engine::ui::Text>()->text, "Splash");
    EXPECT_TRUE(Shown("Hero Screen Model 1"));
    // The camera glides from the menu's view to the first hero's pose and stops there.
    const auto& pose =
        Find(content::kHeroSelectionPanelName).GetComponent<game::WrestlerSelectionCamera>();
    StepSeconds(4);
    EXPECT_LT((Camera().Position() - pose->allPosition[0]->GetTransform().Position()).Magnitude(),
              1e-4f);
    ASSERT_TRUE(Press(content::kHeroPlayButton));
    EXPECT_TRUE(Shown("Loading Panel"));
    StepSeconds(5.1f);
    EXPECT_EQ(world().ActiveScene().name, game::kGamePlayScene);
    EXPECT_EQ(game::Constants::currentLevel, 3);
}

TEST_F(HeroScreensTest, TheUnlockPanelBuysTheHeroOnTheCardAndGivesPlayBack) {
    // The start-up leaves 10 gold, so 10 + 90 = 100, and buying at 100 brings the balance to
    // exactly 0 below.
    data->AddGold(90);  // 100 gold: the price of Scrub
    OpenHeroScreen();
    ASSERT_TRUE(Press(content::HeroSideButtonName(4)));
    EXPECT_EQ(Find("Hero Name").GetComponent<engine::ui::Text>()->text, "Scrub");
    // Buttons and records count heroes from 0, the models from 1: button 4, heroBasicData[4] and
    // model 5 are the same hero.
    EXPECT_TRUE(Shown("Hero Screen Model 5"));
    ASSERT_TRUE(Press("Hero Unlock Button"));
    ASSERT_TRUE(Shown("Hero Unlock Panel"));
    EXPECT_EQ(Find("Hero Unlock Gold Price").GetComponent<engine::ui::Text>()->text, "100");
    ASSERT_TRUE(Press("Hero Unlock Gold"));
    EXPECT_EQ(data->goldAmount, 0);
    EXPECT_TRUE(data->heroBasicData[4]->isPurchased && data->heroBasicData[4]->isHeroEquipped);
    ASSERT_TRUE(Shown("Hero Unlock Done"));
    ASSERT_TRUE(Press("Hero Unlock Done Button"));
    EXPECT_FALSE(Shown("Hero Unlock Panel"));
    // The card below shows the bought hero, ready to play.
    EXPECT_EQ(Find("Hero Name").GetComponent<engine::ui::Text>()->text, "Scrub");
    EXPECT_TRUE(Press(content::kHeroPlayButton));

    // Closed without buying, the panel gives play back too.
    StepSeconds(6);
    // The play press above began loading a level. The six seconds before this let that load
    // finish, so it cannot replace the menu afterwards.
    world().LoadSceneImmediately(content::kMainMenuSceneName);
    Step();
    OpenHeroScreen();
    ASSERT_TRUE(Press(content::HeroSideButtonName(4)));
    // Hero 4 was bought above and hero 7 was not, so the unlock panel is opened for 7 and play is
    // then tried on 4. A refusal there would point to the closed panel, not to a hero still
    // locked.
    ASSERT_TRUE(Press(content::HeroSideButtonName(7)));
    ASSERT_TRUE(Press("Hero Unlock Button"));
    ASSERT_TRUE(Press("Hero Unlock Close"));
    ASSERT_TRUE(Press(content::HeroSideButtonName(4)));
    EXPECT_TRUE(Press(content::kHeroPlayButton));
}

TEST_F(HeroScreensTest, TheArrowsStopAtTheEndsOfTheRow) {
    OpenHeroScreen();
    const int last = static_cast<int>(game::HerosHandler::Shipped().herosData.size()) - 1;
    ASSERT_TRUE(Press(content::HeroSideButtonName(last)));
    // The press itself must succeed: at the end of the row the arrow stays interactable, and it is
    // the index that does not move.
    ASSERT_TRUE(Press("Hero Next Button"));
    EXPECT_EQ(Screen().currentPlayerIndex, last);
    ASSERT_TRUE(Press(content::HeroSideButtonName(0)));
    ASSERT_TRUE(Press("Hero Previous Button"));
    EXPECT_EQ(Screen().currentPlayerIndex, 0);
    // One step from hero 0 must reach the next one, which shows that the arrows do move when they
    // are not at an end.
    ASSERT_TRUE(Press("Hero Next Button"));
    EXPECT_EQ(Find("Hero Name").GetComponent<engine::ui::Text>()->text, "Foam");
}

TEST_F(HeroScreensTest, TheStoreOpensOnItsHeroesAndSwitchesTabs) {
    // Kept from before any screen opens, as the place the camera must return to.
    const engine::Vector3 menuView = Camera().Position();
    ASSERT_TRUE(Press("Menu Store Button"));
    ASSERT_TRUE(Shown(content::kStorePanelName));
    EXPECT_TRUE(Shown("Store Heroes Page"));
    EXPECT_FALSE(Shown("Store Guns Page"));
    EXPECT_TRUE(Shown("Store Hero In Use"));  // on the first hero, the one in use
    ASSERT_TRUE(Press("Store GUNS Tab"));
    EXPECT_TRUE(Shown("Store Guns Page"));
    EXPECT_FALSE(Shown("Store Heroes Page"));
    EXPECT_TRUE(Shown("Store Gun Owned"));  // the pistol
    ASSERT_TRUE(Press("Store GRENADES Tab"));
    EXPECT_TRUE(Shown("Store Grenade Title"));

    // Back on the main menu, on to the hero screen, and back: the camera comes home.
    game::UIScreensHandler::instance->BackPress();
    // BackPress is called directly and not through Press, so the frame has to be stepped by hand
    // before the next button is pressed.
    Step();
    OpenHeroScreen();
    StepSeconds(3);
    // The camera must really have left, or the check for its return would pass without any
    // movement.
    EXPECT_GT((Camera().Position() - menuView).Magnitude(), 0.5f);
    // Two screens were opened on the way, the level selection and the hero screen, so it takes two
    // steps back to reach the menu.
    game::UIScreensHandler::instance->BackPress();
    game::UIScreensHandler::instance->BackPress();
    StepSeconds(4);
    EXPECT_LT((Camera().Position() - menuView).Magnitude(), 1e-4f);
}

TEST_F(HeroScreensTest, TheGunTabShowsEveryWasherGunByNameWithItsOwnPictureAndClearPrices) {
    ASSERT_TRUE(Press("Menu Store Button"));
    ASSERT_TRUE(Press("Store GUNS Tab"));
    const auto& guns = game::PlayerGunsHandler::Shipped().allGunsData;
    // An ASSERT, because the table below reads as far as index 15.
    ASSERT_EQ(guns.size(), 16u);
    // The save's names, as the records keep them; the cards name the washers.
    const struct {
        // The shown number is the index plus one, whatever the saved name says: index 4 is saved
        // as "Gun1" but shown as "Washer Gun 5".
        size_t index;
        const char* saved;
        const char* shown;
    } kCards[] = {{0, "Pistol", "Washer Gun 1"}, {1, "AK47", "Washer Gun 2"},
                  {2, "M4", "Washer Gun 3"},     {3, "SMG", "Washer Gun 4"},
                  {4, "Gun1", "Washer Gun 5"},   {15, "Gun12", "Washer Gun 16"}};
    for (const auto& card : kCards) {
        EXPECT_EQ(guns[card.index].gunData->gunName, card.saved);
        EXPECT_EQ(data->gunsBasicData[card.index]->gunName, card.saved);
        EXPECT_EQ(content::WasherGunName(static_cast<int>(card.index)), card.shown);
    }
    // Looks under the given parent, since every card has parts of the same names and a search of
    // the whole world could not tell them apart.
    auto part = [](Object& parent, const char* name) -> Object& {
        engine::Transform* t = parent.GetTransform().Find(name);
        EXPECT_NE(t, nullptr) << name;
        return t->GetObject();
    };
    // Two rectangles are clear when one ends before the other begins on either axis. Touching
    // edges pass: one ending at x = 40 is clear of one starting at 40.
    auto clear = [](Object& a, Object& b) {
        const engine::Rect r = engine::ui::ScreenRectOf(a), q = engine::ui::ScreenRectOf(b);
        return r.xMax() <= q.xMin() || q.xMax() <= r.xMin() || r.yMax() <= q.yMin() ||
               q.yMax() <= r.yMin();
    };
    // Sprites are compared by address, so two guns sharing one picture would leave 15 entries for
    // 16 guns.
    std::set<const engine::ui::Sprite*> pictures;
    for (size_t i = 0; i < guns.size(); ++i) {
        // The card objects carry the saved name, as in "Store Gun Pistol", while the text on them
        // is the washer's name.
        Object& card = Find("Store Gun " + guns[i].gunData->gunName.value_or(""));
        EXPECT_EQ(part(card, "Store Gun Name").GetComponent<engine::ui::Text>()->text,
                  content::WasherGunName(static_cast<int>(i)));
        pictures.insert(
            part(card, "Store Gun Icon").GetComponent<engine::ui::Image>()->sprite.get());
        // Each price stands between its own icon and the next: the gem never covers the coins.
        Object& prices = part(card, "Store Gun Prices");
        Object& coinIcon = part(prices, "Store Gun Coins Icon");
        Object& coins = part(prices, "Store Gun Coins Price");
        Object& gemIcon = part(prices, "Store Gun Gold Icon");
        Object& gold = part(prices, "Store Gun Gold Price");
        // Only neighbours are compared, in reading order: coin icon, coin price, gem icon, gold
        // price. The last must also end within the card's right edge.
        EXPECT_TRUE(clear(coinIcon, coins) && clear(coins, gemIcon) && clear(gemIcon, gold)) << i;
        EXPECT_LE(engine::ui::ScreenRectOf(gold).xMax(), engine::ui::ScreenRectOf(card).xMax())
            << i;
    }
    EXPECT_EQ(pictures.size(), guns.size());  // a picture of its own for every gun
}

}  // namespace
