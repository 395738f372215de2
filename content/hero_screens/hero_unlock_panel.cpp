// The unlock panel: the other ways to a hero (coins or gold), and the good news after.
#include "content/hero_screens/hero_screens_builder.h"

#include <memory>

#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "engine/world.h"
#include "game/heroes/hero_selection_ui_handler.h"
#include "game/heroes/hero_unlock_panel_handler.h"
#include "game/heroes/heros_buy_buttons_type.h"

namespace content::hero_screens {

// Opens, closes and builds the unlock panel, with UnlockPanelLink as the state shared between the
// card's MORE button and the panel's own buttons. Open does nothing unless a hero is found and the
// parts are all alive. It writes the hero's type on the button first, because both the selection
// handler and the panel's handler are then given that type; last time's good news is hidden before
// the panel shows. BuildUnlockPanel fills the link except for its button, which BuildActions
// supplies, so Open works only once both have run.
void UnlockPanelLink::Open() const {
    // The hero on the card is the one the panel offers.
    const game::HeroData* hero = screen ? screen->foundData : nullptr;
    if (!hero || !unlock || !button || !panel) return;
    button->heroType = hero->heroData->heroType;
    screen->OpenUnlockPanel(*button);
    unlock->UpdateStats(button->heroType);
    if (unlock->congratulationPanel) unlock->congratulationPanel->SetActive(false);
    panel->SetActive(true);
}
// Both the X and the GREAT button end here. The panel and the screen are checked separately, so
// play is given back even if the panel no longer exists.
void UnlockPanelLink::Close() const {
    if (panel) panel->SetActive(false);
    // The selection screen holds play while the unlock panel is up; it is down again.
    if (screen && screen->playButton) screen->playButton->interactable = true;
}

void HeroScreensBuilder::BuildUnlockPanel() {
    // A root object with a canvas of its own, so the popup is sorted apart from the menu's canvas
    // and is not a child of the selection panel.
    Object* popups = world_.CreateObject("Hero Popups");
    popups->AddComponent<Canvas>()->sortingOrder = kPopupCanvasOrder;
    popups->AddComponent<RectTransform>();
    auto [panel, card] = CardPanel(ui_, "Hero Unlock Panel", *popups, {900, 620}, "UNLOCK HERO");
    unlock_ = panel->AddComponent<game::HeroUnlockPanelHandler>();
    // Needs screen_ to be set already; the link would otherwise hold an empty screen and Open
    // would return at once.
    link_->screen = screen_;
    link_->unlock = unlock_;
    link_->panel = panel;
    const std::shared_ptr<const UnlockPanelLink> link = link_;
    unlock_->heroHandler = heroes_;
    unlock_->heroUIHandler = screen_;
    // The disc is 270 across and the picture 250 at the same centre, which leaves a rim of 10
    // round it.
    ui_.Picture("Hero Unlock Ring", card, {.position = {-230, -10}, .size = {270, 270}},
                art::kCardEdge, DiscSprite(270));
    unlock_->playerImage = ui_.Picture(
        "Hero Unlock Picture", card, {.position = {-230, -10}, .size = {250, 250}}, Color::White());
    ui_.Label("Hero Unlock Player Caption", card, {.position = {150, 150}, .size = {400, 36}},
              "PLAYER", {.fontSize = 24, .color = art::kMuted});
    unlock_->playerNameText =
        ui_.Label("Hero Unlock Player", card, {.position = {150, 108}, .size = {440, 50}}, "",
                  {.fontSize = 38});
    // Call binds to unlock_, so the handler has to be added to the panel before its price buttons
    // are made.
    unlock_->buyCoinsText = PriceButton(
        ui_, "Hero Unlock Coins", card, {.position = {150, 10}, .size = {400, 104}}, art::kPlay,
        art::kCoin, DiscSprite(60), Call(unlock_, &game::HeroUnlockPanelHandler::BuyFromCoins));
    unlock_->buyGoldText = PriceButton(
        ui_, "Hero Unlock Gold", card, {.position = {150, -112}, .size = {400, 104}}, art::kAction,
        art::kGold, art::GemIcon(60), Call(unlock_, &game::HeroUnlockPanelHandler::BuyFromGold));
    // Centred at (390, 250) on a 900 by 620 card, the 84 wide button stays 18 inside the top and
    // right edges.
    MenuButton(ui_, "Hero Unlock Close", card, {.position = {390, 250}, .size = {84, 84}},
               art::kQuiet, "X", 40, [link] { link->Close(); });

    Object* note =
        &ui_.Picture("Hero Unlock No Currency", card, {.position = {0, -245}, .size = {620, 80}},
                     art::kDanger, RoundedRectSprite({620, 80}, 40))
             ->GetObject();
    unlock_->noCurrencyText =
        ui_.Label("Hero Unlock No Currency Text", note, {.stretch = true}, "", {.fontSize = 34});
    note->SetActive(false);
    unlock_->noCurrencyObject = note;

    // Bought: the panel's card turns into the good news, and its button closes the panel.
    Object* done = &ui_.Picture("Hero Unlock Done", card, {.stretch = true}, art::kCard,
                                RoundedRectSprite({900, 620}, 48))
                        ->GetObject();
    // The price buttons and the X remain active under this cover, so it has to catch presses
    // itself or they would reach them.
    done->GetComponent<Image>()->raycastTarget = true;
    ui_.Label("Hero Unlock Done Title", done, {.position = {0, 150}, .size = {800, 80}},
              "UNLOCKED!", {.fontSize = 64, .color = art::kCoin});
    ui_.Label("Hero Unlock Done Text", done, {.position = {0, 40}, .size = {800, 60}},
              "Your new hero is ready to wash.", {.fontSize = 34, .color = art::kMuted});
    MenuButton(ui_, "Hero Unlock Done Button", done, {.position = {0, -140}, .size = {340, 104}},
               art::kPlay, "GREAT", 42, [link] { link->Close(); });
    // GREAT closes the panel without hiding this cover, which is why Open switches it off again.
    done->SetActive(false);
    unlock_->congratulationPanel = done;
}

}  // namespace content::hero_screens
