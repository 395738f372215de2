// The unlock panel (buying with coins or gold), the store's tabs and hero panel, and the
// preview camera's glide.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "engine/ui/sprite.h"
#include "game/heroes/hero_unlock_panel_handler.h"
#include "game/heroes/heros_buy_buttons_type.h"
#include "game/heroes/store_buttons.h"
#include "game/heroes/store_hero_panel_handler.h"
#include "game/heroes/store_ui_handler.h"
#include "game/heroes/wrestler_selection_camera.h"
#include "tests/game/heroes/hero_screen_fixture.h"

namespace {

using engine::Object;
using engine::Vector3;
using game::HeroType;

// Builds on the hero screen fixture, whose `screen`, `data`, `Heroes()` and `Entry()` the tests
// use. `unlock` is null until BuildWithUnlockPanel runs, so a test that calls plain Build, or
// builds nothing, must not touch it.
class HeroStoreTest : public testing_support::HeroScreenTest {
  protected:
    // The scene with the unlock panel beside the selection screen.
    void BuildWithUnlockPanel() {
        // The callback reads `screen`, so Build has to set it before running the callback;
        // otherwise the unlock panel would be left without a selection screen to refresh after a
        // purchase.
        Build(1, [this](engine::World& w) {
            Object* o = w.CreateObject("Unlock Panel");
            unlock = o->AddComponent<game::HeroUnlockPanelHandler>();
            unlock->heroHandler = &Heroes();
            unlock->heroUIHandler = screen;
            auto text = [&](const char* name) {
                return w.CreateObject(name, o)->AddComponent<engine::ui::Text>();
            };
            unlock->buyCoinsText = text("Coins");
            unlock->buyGoldText = text("Gold");
            unlock->noCurrencyObject = w.CreateObject("No Currency", o);
            // The message and the congratulation both start hidden, so finding either one active
            // later can only be the result of a purchase attempt.
            unlock->noCurrencyObject->SetActive(false);
            unlock->noCurrencyText = text("No Currency Text");
            unlock->playerNameText = text("Name");
            unlock->playerImage = w.CreateObject("Picture", o)->AddComponent<engine::ui::Image>();
            unlock->congratulationPanel = w.CreateObject("Congratulations", o);
            unlock->congratulationPanel->SetActive(false);
        });
    }
    // Puts a new button object carrying just a hero type into the current world. The world owns
    // it, so the reference is good only as long as that object lives.
    game::HerosBuyButtonsType& HeroButton(HeroType type) {
        auto* b = world().CreateObject("Hero Button")->AddComponent<game::HerosBuyButtonsType>();
        b->heroType = type;
        return *b;
    }

    game::HeroUnlockPanelHandler* unlock = nullptr;
};

// Hero_5 costs 7500 coins or 100 gold: exactly the price buys it (once), one short shows
// the message and changes nothing, here or in the save.
TEST_F(HeroStoreTest, TheUnlockPanelBuysWithCoinsOrGoldAtExactlyThePrice) {
    // The cases below spell out balances around 100 and 7500. If the catalogue's prices change,
    // the test stops here instead of failing in every case for a reason that is hard to see.
    ASSERT_EQ(Entry(4).goldBuyPrice, 100);
    ASSERT_EQ(Entry(4).coinBuyPrice, 7500);
    struct Case {
        bool gold;
        int balance;
        bool bought;
    };
    // Each currency is tried at the price and one below it: 100 and 99 gold, 7500 and 7499 coins.
    for (const Case c : {Case{true, 100, true}, Case{true, 99, false}, Case{false, 7500, true},
                         Case{false, 7499, false}}) {
        SCOPED_TRACE(testing::Message() << (c.gold ? "gold " : "coins ") << c.balance);
        BuildWithUnlockPanel();
        data->UpdatePlayerName("Ann");
        (c.gold ? data->goldAmount : data->coins) = c.balance;
        // Taken before the purchase, so that the currency not being spent is compared with
        // whatever the fixture gave the player.
        const int otherBalance = c.gold ? data->coins : data->goldAmount;
        Open();
        // The buy methods take no argument: they act on the hero chosen here, so this call has to
        // come first. Hero_5 is entry 4, because types count from Hero_1 at position 0.
        unlock->UpdateStats(HeroType::Hero_5);
        EXPECT_EQ(unlock->buyCoinsText->text, "7500");
        EXPECT_EQ(unlock->buyGoldText->text, "100");
        EXPECT_EQ(unlock->playerNameText->text, "Ann");
        EXPECT_EQ(unlock->playerImage->sprite->name, Entry(4).heroSprite.file);

        c.gold ? unlock->BuyFromGold() : unlock->BuyFromCoins();
        // Starting from the exact price leaves 0, as in 100 - 100; starting from 99 gold leaves
        // 99.
        EXPECT_EQ(c.gold ? data->goldAmount : data->coins, c.bought ? 0 : c.balance);
        EXPECT_EQ(c.gold ? data->coins : data->goldAmount, otherBalance);
        EXPECT_EQ(Entry(4).heroData->isPurchased, c.bought);
        EXPECT_EQ(Entry(4).heroData->isHeroEquipped, c.bought);
        // No frame runs between the purchase and this check, so buying has to write the save
        // itself rather than leave it to a later one.
        EXPECT_EQ((*OnDisk().heroData)[4]->isPurchased, c.bought);
        EXPECT_EQ(unlock->congratulationPanel->ActiveSelf(), c.bought);
        EXPECT_EQ(unlock->noCurrencyObject->ActiveSelf(), !c.bought);
        if (c.bought) {
            // The selection screen below shows the bought hero, its highlighter unmoved.
            EXPECT_EQ(screen->foundData, &Entry(4));
            EXPECT_EQ(screen->buyCoinsText->text, "7500");
            EXPECT_TRUE(PlayShown());
            EXPECT_FALSE(Shown(screen->buyButton));
            EXPECT_EQ(OnlyActive(screen->allhighlighters), 0);
            // Buying it again with the other currency takes nothing.
            data->AddCoins(10000);
            // Both balances are now above their prices (at least 10000 coins against 7500 and 1000
            // gold against 100), so if nothing is taken it is because the hero is already owned,
            // not for lack of currency.
            data->AddGold(1000);
            c.gold ? unlock->BuyFromCoins() : unlock->BuyFromGold();
            EXPECT_EQ(data->coins, (c.gold ? otherBalance : 0) + 10000);
            EXPECT_EQ(data->goldAmount, (c.gold ? 0 : otherBalance) + 1000);
        } else {
            EXPECT_EQ(unlock->noCurrencyText->text, "Ghareeb LOG :P ");
            // The test set its balance in memory only. With 99 gold there and 10 still in the
            // save, the refused purchase cannot have written anything.
            EXPECT_EQ(OnDisk().gold, 10);
            EXPECT_EQ(OnDisk().coins, 500);
            // The message takes itself down without any call from the test, and 2.05 seconds must
            // be long enough for that.
            StepSeconds(2.05f);
            EXPECT_FALSE(unlock->noCurrencyObject->ActiveSelf());
        }
        // Every case must begin with Hero_5 not owned. If the purchase at 100 gold carried over,
        // the case with 7500 coins would take nothing and fail.
        StartOver();
    }
}

TEST_F(HeroStoreTest, TheUnlockPanelWithoutThePlayerDataShowsPricesAndBuysNothing) {
    BuildWithUnlockPanel();
    unlock->playerNameText->text = "before";
    // Removes the player data after the panel is built, then runs a frame, so the calls below find
    // no name and no balance to work with.
    world().Destroy(&data->GetObject());
    Step();
    unlock->UpdateStats(HeroType::Hero_3);
    // Prices come from the catalogue entry and still appear, while the name comes from the player
    // data, so its text keeps what it had.
    EXPECT_EQ(unlock->buyGoldText->text, std::to_string(Entry(2).goldBuyPrice));
    EXPECT_EQ(unlock->playerNameText->text, "before");
    unlock->BuyFromCoins();
    unlock->BuyFromGold();
    EXPECT_FALSE(Entry(2).heroData->isPurchased);
    // Without player data the attempt ends quietly: it is not treated as too little currency, so
    // no message appears.
    EXPECT_FALSE(unlock->noCurrencyObject->ActiveSelf());
}

TEST_F(HeroStoreTest, OpeningATabClosesTheOthersAndPressesOnlyItsPicture) {
    Object* o = world().CreateObject("Store");
    auto* store = o->AddComponent<game::StoreUiHandler>();
    store->gunsPanel = world().CreateObject("Guns");
    store->heroPanel = world().CreateObject("Heroes");
    store->grenadePanel = world().CreateObject("Grenades");
    store->gunsButton = world().CreateObject("Guns Tab")->AddComponent<engine::ui::Image>();
    store->heroButton = world().CreateObject("Heroes Tab")->AddComponent<engine::ui::Image>();
    store->grenadeButton = world().CreateObject("Grenades Tab")->AddComponent<engine::ui::Image>();
    // The sprites stay blank because the checks compare shared pointers, not contents. Two
    // separate allocations are enough to tell normal from pressed.
    store->normalSprite = std::make_shared<engine::ui::Sprite>();
    store->pressedSprite = std::make_shared<engine::ui::Sprite>();
    auto* tab = o->AddComponent<game::StoreButtons>();
    using T = game::StoreUiHandler::StoreType;
    struct Case {
        T open;
        bool guns, hero, grenade;
    };
    // The store is not reset between cases, so each opening also has to close what the previous
    // one left open. The last case casts 2, which matches none of the three panels: all of them
    // close and every tab goes back to its normal picture.
    for (const Case c : {Case{T::Guns, true, false, false}, Case{T::Hero, false, true, false},
                         Case{T::GrenadePanel, false, false, true},
                         Case{static_cast<T>(2), false, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.open));
        tab->storeToOpen = c.open;
        store->OpenPanel(*tab);
        EXPECT_EQ(store->gunsPanel->ActiveSelf(), c.guns);
        EXPECT_EQ(store->heroPanel->ActiveSelf(), c.hero);
        EXPECT_EQ(store->grenadePanel->ActiveSelf(), c.grenade);
        auto picture = [&](bool pressed) {
            return pressed ? store->pressedSprite : store->normalSprite;
        };
        EXPECT_EQ(store->gunsButton->sprite, picture(c.guns));
        EXPECT_EQ(store->heroButton->sprite, picture(c.hero));
        EXPECT_EQ(store->grenadeButton->sprite, picture(c.grenade));
    }
}

TEST_F(HeroStoreTest, TheStoreHeroPanelOffersOwnedHeroesAndMarksTheOneInUse) {
    Build();
    // Buying also equips, so the panel starts with Hero_1 and Hero_3 owned and with Hero_3, entry
    // 2, in use.
    Heroes().HeroPurchased(HeroType::Hero_3);
    Object* o = world().CreateObject("Store Heroes");
    // Kept inactive until both lists are filled, because the panel sets its buttons and marks when
    // it becomes active. On an active object that could happen while the lists are still empty.
    o->SetActive(false);
    auto* panel = o->AddComponent<game::StoreHeroPanelHandler>();
    panel->herosHandler = &Heroes();
    for (int i = 0; i < kHeroes; ++i) {
        Object* b = world().CreateObject("Hero " + std::to_string(i), o);
        panel->playerButtons.emplace_back(b->AddComponent<engine::ui::Button>());
        panel->usingObjects.emplace_back(world().CreateObject("In Use", b));
    }
    o->SetActive(true);
    for (int i = 0; i < kHeroes; ++i)
        EXPECT_EQ(panel->playerButtons[static_cast<size_t>(i)]->interactable, i == 0 || i == 2)
            << i;
    // OnlyActive gives the index of the single active object, so this also proves that no other
    // hero carries the mark.
    EXPECT_EQ(OnlyActive(panel->usingObjects), 2);

    // Choosing an owned hero moves the mark from entry 2 to entry 0 and writes the choice to the
    // save at once.
    panel->SelectSelected(HeroButton(HeroType::Hero_1));
    EXPECT_EQ(OnlyActive(panel->usingObjects), 0);
    EXPECT_TRUE((*OnDisk().heroData)[0]->isHeroEquipped);
    // A hero not owned, or one the catalogue does not hold, takes the mark from nobody.
    panel->SelectSelected(HeroButton(HeroType::Hero_9));
    // Hero_9 has an entry but was not bought; Hero_11 would be position 10 in a list that ends at
    // 9. Both calls must leave Hero_1 equipped.
    panel->SelectSelected(HeroButton(HeroType::Hero_11));
    EXPECT_EQ(OnlyActive(panel->usingObjects), 0);
    EXPECT_TRUE(Entry(0).heroData->isHeroEquipped);
}

// Gives the rig a camera and two poses to move between. The rig stays inactive after SetUp, so a
// test can change its fields first and then activate it to see what enabling does.
class PreviewCameraTest : public testing_support::WorldTest {
  protected:
    // Each frame lasts what the test passes.
    engine::WorldOptions Options() const override {
        engine::WorldOptions o;
        o.fixedStep = 0;
        return o;
    }
    void SetUp() override {
        WorldTest::SetUp();
        world().GetTime().maximumDeltaTime = 1;  // frames as long as the tests ask
        camera = world().CreateObject("Camera");
        Object* o = world().CreateObject("Rig");
        o->SetActive(false);
        rig = o->AddComponent<game::WrestlerSelectionCamera>();
        rig->wrestlerCamera = camera;
        // The first pose is 0.5 units from the origin and the second 4. At 2 units a second the
        // first is within reach of one long frame, while the second takes 2 seconds and can be
        // caught on the way. Both are turned 90 degrees from the camera's starting rotation.
        for (const Vector3 at : {Vector3{0, 0, 0.5f}, Vector3{4, 0, 0}}) {
            Object* pose = world().CreateObject("Pose");
            pose->GetTransform().SetPosition(at);
            pose->GetTransform().SetEulerAngles({0, 90, 0});
            rig->allPosition.emplace_back(pose);
        }
    }
    Object* camera = nullptr;
    game::WrestlerSelectionCamera* rig = nullptr;
};

TEST_F(PreviewCameraTest, ReachesANearTargetWithinOneFrameAndStaysThere) {
    // Set to something other than 0 on purpose, to show that activating the rig goes back to the
    // first pose.
    rig->currentWrestler = 1;
    rig->GetObject().SetActive(true);
    EXPECT_EQ(rig->currentWrestler, 0);
    EXPECT_EQ(rig->desiredPosition.Get(), rig->allPosition[0].Get());
    // A frame of 0.5 s at 2 units a second covers the 0.5 between them.
    for (int frame = 0; frame < 3; ++frame) {
        // The frame allows 1 unit of travel with only 0.5 left, so the move has to stop at the
        // target rather than run past it. The second and third frames would reveal any swing back
        // and forth, which is why the position is compared exactly.
        world().Step(0.5f);
        const auto& t = camera->GetTransform();
        EXPECT_EQ(t.Position(), (Vector3{0, 0, 0.5f})) << frame;
        EXPECT_NEAR(engine::Quaternion::Angle(t.Rotation(), engine::Quaternion::Euler(0, 90, 0)), 0,
                    0.01f);
    }
}

TEST_F(PreviewCameraTest, GlidesAtItsSpeedAndBlendsItsTurn) {
    rig->GetObject().SetActive(true);
    rig->ChangeCameraPosition(1);
    rig->ChangeCameraPosition(7);  // no such pose: still on its way to pose 1
    EXPECT_EQ(rig->currentWrestler, 1);
    world().Step(0.25f);
    const auto& t = camera->GetTransform();
    // 0.25 s at 2 units a second is 0.5 of the 4 units. Had the index 7 replaced or cancelled the
    // target, x would not be here.
    EXPECT_NEAR(t.Position().x, 0.5f, 1e-5f);
    // Half of the remaining turn (0.25 s at 2 a second), blended linearly.
    EXPECT_NEAR(engine::Quaternion::Angle(t.Rotation(), engine::Quaternion::Identity()), 45.0f,
                1.5f);
}

}  // namespace
