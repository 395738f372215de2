// The hero-selection screen: what it shows when it opens, browsing within and past its
// positions, buying with coins, equipping, and play with and without the rate prompt.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/heroes/heros_buy_buttons_type.h"
#include "game/progress/constants.h"
#include "tests/game/heroes/hero_screen_fixture.h"

namespace {

using game::HeroSelectionUiHandler;
using game::HeroType;

class HeroSelectionTest : public testing_support::HeroScreenTest {
  protected:
    // The detail panel as it shows the entry at `position`.
    void ExpectDetailOf(int position) {
        const game::HeroData& e = Entry(position);
        const auto& r = *e.heroData;
        SCOPED_TRACE("detail of " + r.heroName.value_or(""));
        EXPECT_EQ(screen->foundData, &e);
        EXPECT_EQ(screen->buyCoinsText->text, std::to_string(e.coinBuyPrice));
        EXPECT_EQ(screen->lockImage->GetObject().ActiveSelf(), !r.isPurchased);
        EXPECT_EQ(Shown(screen->buyButton), !r.isPurchased);
        EXPECT_EQ(PlayShown(), r.isPurchased && r.isHeroEquipped);
        EXPECT_EQ(Shown(screen->selectButton), r.isPurchased && !r.isHeroEquipped);
        EXPECT_FLOAT_EQ(screen->strengthImage->FillAmount(), e.strengthValue / 300.0f);
        EXPECT_FLOAT_EQ(screen->staminaImage->FillAmount(), e.staminaValue / 300.0f);
        EXPECT_FLOAT_EQ(screen->healthImage->FillAmount(), e.healthValue / 300.0f);
        EXPECT_FLOAT_EQ(screen->potentialImage->FillAmount(), e.potentialValue / 300.0f);
    }
    void ExpectHighlighterAt(int position) {
        EXPECT_EQ(OnlyActive(screen->allhighlighters), position);
        for (int i = 0; i < kHeroes; ++i)
            EXPECT_FLOAT_EQ(
                screen->allsideButtons[static_cast<size_t>(i)]->GetTransform().LocalScale().x,
                i == position ? 1.2f : 1.0f)
                << i;
    }
};

// The card shows the equipped hero too, so its SELECT never equips a hero the player did not
// pick (the card of the first hero stood there before, and SELECT equipped it).
TEST_F(HeroSelectionTest, OpeningShowsTheEquippedHerosModelMarkAndDetail) {
    Build();
    Heroes().HeroPurchased(HeroType::Hero_4);
    screen->congratulationPanel->SetActive(true);
    Open();
    EXPECT_EQ(OnlyActive(screen->allHeros), 3);
    EXPECT_EQ(screen->activeObject.Get(), screen->allHeros[3].Get());
    EXPECT_EQ(Played(), std::vector<std::string>{"Voice 3"});
    EXPECT_EQ(screen->currentPlayerIndex, 3);
    ExpectHighlighterAt(3);
    ExpectDetailOf(3);  // owned and equipped: the play button, no equip button
    EXPECT_FALSE(Shown(screen->selectButton));
    EXPECT_TRUE(Shown(screen->enableObject));
    EXPECT_FALSE(Shown(screen->buyEffect));
    EXPECT_FALSE(Shown(screen->congratulationPanel));
    Close();
    EXPECT_FALSE(Shown(screen->enableObject));
}

// Arrows move the detail panel only; a side button also shows the model and plays its voice.
// Past either end (which the scene's arrows never reach) nothing is highlighted, the panel
// shows the first hero, and no list is read out of range.
TEST_F(HeroSelectionTest, BrowsingWithinAndPastThePositions) {
    Build();
    Open();
    Played();
    screen->ShowNextPlayer();
    EXPECT_EQ(screen->currentPlayerIndex, 1);
    ExpectDetailOf(1);
    ExpectHighlighterAt(1);
    EXPECT_EQ(OnlyActive(screen->allHeros), 0);
    EXPECT_TRUE(Played().empty());

    screen->SelectPlayer(6);
    ExpectDetailOf(6);
    ExpectHighlighterAt(6);
    EXPECT_EQ(OnlyActive(screen->allHeros), 6);
    EXPECT_EQ(Played(), std::vector<std::string>{"Voice 6"});
    screen->ShowPreviousPlayer();
    ExpectDetailOf(5);

    struct Past {
        int position, model;
    };
    // Position 10 names the eleventh hero type, which has no model here: the model stays;
    // every other position outside names the first hero.
    for (const Past p : {Past{10, 6}, Past{-1, 0}, Past{11, 0}}) {
        SCOPED_TRACE(p.position);
        screen->SelectPlayer(p.position);
        ExpectDetailOf(0);
        ExpectHighlighterAt(-1);
        EXPECT_EQ(OnlyActive(screen->allHeros), p.model);
    }
    screen->SelectPlayer(9);
    screen->ShowNextPlayer();
    EXPECT_EQ(screen->currentPlayerIndex, 10);
    ExpectHighlighterAt(-1);

    // A scene with fewer models, highlighters and voices than heroes.
    screen->allHeros.resize(2);
    screen->allhighlighters.resize(2);
    screen->heroSounds.resize(2);
    Played();
    screen->SelectPlayer(7);
    EXPECT_EQ(OnlyActive(screen->allHeros), -1);
    EXPECT_EQ(OnlyActive(screen->allhighlighters), -1);
    EXPECT_TRUE(Played().empty());
}

TEST_F(HeroSelectionTest, BuyingWithCoinsAtThePriceAndOneCoinShort) {
    const int price = Entry(4).coinBuyPrice;
    ASSERT_EQ(price, 7500);
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case c : {Case{price, true}, Case{price - 1, false}}) {
        SCOPED_TRACE(c.coins);
        Build();
        data->coins = c.coins;
        Open();
        screen->SelectPlayer(4);
        screen->BuyFromCoins();
        EXPECT_EQ(data->coins, c.bought ? 0 : c.coins);
        EXPECT_EQ(OnDisk().coins, c.bought ? 0 : 500);  // the starting balance, unsaved since
        EXPECT_EQ(Entry(4).heroData->isPurchased, c.bought);
        EXPECT_EQ(Entry(4).heroData->isHeroEquipped, c.bought);
        EXPECT_EQ((*OnDisk().heroData)[4]->isHeroEquipped, c.bought);
        EXPECT_EQ(Entry(0).heroData->isHeroEquipped, !c.bought);
        EXPECT_EQ(Shown(screen->congratulationPanel), c.bought);
        EXPECT_EQ(Shown(screen->buyEffect), c.bought);
        EXPECT_EQ(PlayShown(), c.bought);
        EXPECT_EQ(Shown(screen->noCurrencyObject), !c.bought);
        ExpectDetailOf(4);
        if (!c.bought) {
            EXPECT_EQ(screen->noCurrencyText->text, "Not enough cash");
        }
        StepSeconds(1.9f);
        EXPECT_EQ(Shown(screen->noCurrencyObject) || Shown(screen->buyEffect), true);
        StepSeconds(0.2f);
        EXPECT_FALSE(Shown(screen->noCurrencyObject));
        EXPECT_FALSE(Shown(screen->buyEffect));
        StartOver();
    }
}

// A second press takes nothing more, a hero not owned is not equipped by any button, and a
// closed screen leaves no message waiting for the next visit.
TEST_F(HeroSelectionTest, OwnershipGuardsAndTheMessageGoesWithTheScreen) {
    Build();
    data->coins = 20000;
    Open();
    screen->SelectPlayer(2);
    screen->BuyFromCoins();
    const int after = data->coins;
    screen->BuyFromCoins();
    EXPECT_EQ(data->coins, after);

    game::HerosBuyButtonsType notOwned;
    notOwned.heroType = HeroType::Hero_8;
    screen->SelectSelected(notOwned);
    EXPECT_FALSE(Entry(7).heroData->isHeroEquipped);
    EXPECT_TRUE(Entry(2).heroData->isHeroEquipped);
    screen->SelectPlayer(7);
    screen->SelectPlayer();
    EXPECT_FALSE(Entry(7).heroData->isHeroEquipped);

    game::HerosBuyButtonsType first;
    first.heroType = HeroType::Hero_1;
    screen->SelectSelected(first);
    EXPECT_TRUE(Entry(0).heroData->isHeroEquipped);
    EXPECT_TRUE((*OnDisk().heroData)[0]->isHeroEquipped);
    ExpectDetailOf(0);

    data->coins = 0;
    screen->SelectPlayer(9);
    screen->BuyFromCoins();
    EXPECT_TRUE(Shown(screen->noCurrencyObject));
    Close();
    EXPECT_FALSE(Shown(screen->noCurrencyObject));
}

TEST_F(HeroSelectionTest, TheUnlockButtonShowsTheHeroAndHoldsPlayUntilTheScreenCloses) {
    Build();
    Open();
    Played();
    game::HerosBuyButtonsType button;
    button.heroType = HeroType::Hero_3;
    screen->OpenUnlockPanel(button);
    EXPECT_EQ(OnlyActive(screen->allHeros), 2);
    EXPECT_EQ(Played(), std::vector<std::string>{"Voice 2"});
    EXPECT_FALSE(screen->playButton->interactable);
    Close();
    EXPECT_TRUE(screen->playButton->interactable);
}

// Level 2 with two unlocked levels offers the prompt and loads only once it closes; with
// three, or when the prompt may not show now, the load starts at once and the scene changes
// five seconds later.
TEST_F(HeroSelectionTest, PlayWaitsForTheRatePromptOnlyWhereItIsDue) {
    struct Case {
        int unlocked, level;
        bool mayShow, prompt;
    };
    for (const Case c : {Case{2, 2, true, true}, Case{3, 2, true, false}, Case{2, 2, false, false},
                         Case{7, 7, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.unlocked << " unlocked, level " << c.level);
        Build(c.unlocked);
        game::Constants::currentLevel = c.level;
        ratePrompt->mayShow = c.mayShow;
        Open();
        engine::LogCapture log;
        screen->LoadLevel();
        EXPECT_EQ(ratePrompt->shown, c.prompt ? 1 : 0);
        EXPECT_EQ(screen->rateUsShown, c.prompt);
        EXPECT_EQ(Shown(screen->loadingPanel), !c.prompt);
        if (c.prompt) {
            StepSeconds(6);
            EXPECT_NE(world().ActiveScene().name, game::kGamePlayScene);
            ratePrompt->Closed().Invoke();
            EXPECT_TRUE(log.Contains("Got Callback"));
            EXPECT_FALSE(screen->rateUsShown);
            EXPECT_TRUE(Shown(screen->loadingPanel));
            ratePrompt->Closed().Invoke();  // a second close starts no second load
        }
        StepSeconds(4.9f);
        EXPECT_NE(world().ActiveScene().name, game::kGamePlayScene);
        StepSeconds(0.15f);
        EXPECT_EQ(world().ActiveScene().name, game::kGamePlayScene);
        StartOver();
    }
}

TEST_F(HeroSelectionTest, AClosedScreenNoLongerHearsThePrompt) {
    Build(2);
    game::Constants::currentLevel = 2;
    Open();
    Close();
    ratePrompt->Closed().Invoke();
    StepSeconds(6);
    EXPECT_FALSE(Shown(screen->loadingPanel));
    EXPECT_NE(world().ActiveScene().name, game::kGamePlayScene);
}

}  // namespace
