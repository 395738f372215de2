/*
 * A simple hero screen in one component, together with the function that builds its panel and
 * wires it up. Opening the panel runs OnEnable, which refreshes the level and hero from current
 * game state; Play then shows the loading panel and schedules LoadLevel. The references are
 * optional, so a missing label, picture or catalogue leaves its part blank and does not block
 * play.
 */
#include "content/hero_selection_placeholder.h"

#include <exception>
#include <memory>
#include <string>

#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "engine/world.h"
#include "game/heroes/heros_handler.h"
#include "game/menus/add_ui_panel.h"
#include "game/menus/scene_names.h"
#include "game/progress/constants.h"

namespace content {

namespace art = menu_art;
using engine::Object;
using namespace engine::ui;

void HeroSelectionPlaceholder::OnEnable() {
    if (levelText) levelText->text = "LEVEL " + std::to_string(game::Constants::currentLevel);
    // The level line is already written by now, so without a catalogue or a selected hero only the
    // name and picture keep what they had.
    if (!heroHandler) return;
    const game::HeroData* hero = heroHandler->GetSelectedHeroData();
    if (!hero) return;
    if (heroName) heroName->text = hero->heroData->heroName.value_or("");
    if (heroImage) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = hero->heroSprite.file;
        heroImage->sprite = std::move(sprite);
    }
}

void HeroSelectionPlaceholder::Play() {
    // A load is already pending, so a second press neither restarts the delay nor queues another
    // load.
    if (IsInvoking(&HeroSelectionPlaceholder::LoadLevel)) return;
    if (loadingPanel) loadingPanel->SetActive(true);
    Invoke(&HeroSelectionPlaceholder::LoadLevel, kLoadDelay);
}

void HeroSelectionPlaceholder::LoadLevel() {
    GetObject().GetWorld().LoadScene(game::kGamePlayScene);
}

Object* BuildHeroSelectionPlaceholder(UiBuilder& ui, Object& parent, Object& loadingPanel) {
    Object* panel = &ui.Picture("Hero Selection Panel", &parent, {.stretch = true}, art::kBackdrop)
                         ->GetObject();
    // Closed before the component is added, so that OnEnable waits for the first opening, when the
    // labels and the catalogue below are in place.
    panel->SetActive(false);
    panel->AddComponent<game::AddUiPanel>();
    auto* hero = panel->AddComponent<HeroSelectionPlaceholder>();
    hero->loadingPanel = &loadingPanel;
    try {
        // If this throws, heroHandler keeps its null default, which OnEnable checks for.
        hero->heroHandler = &game::HerosHandler::Shipped();
    } catch (const std::exception&) {
        // The level still plays; the card shows no hero.
    }
    Object* card = &ui.Picture("Hero Card", panel, {.position = {0, -30}, .size = {760, 720}},
                               art::kCard, RoundedRectSprite({760, 720}, 48))
                        ->GetObject();
    ui.Label("Hero Title", card, {.position = {0, 290}, .size = {700, 80}}, "READY TO WASH?",
             {.fontSize = 56});
    hero->levelText = ui.Label("Hero Level", card, {.position = {0, 220}, .size = {700, 50}}, "",
                               {.fontSize = 34, .color = art::kCoin});
    ui.Picture("Hero Picture Ring", card, {.position = {0, 40}, .size = {270, 270}}, art::kCardEdge,
               DiscSprite(270));
    hero->heroImage = ui.Picture("Hero Picture", card, {.position = {0, 40}, .size = {240, 240}},
                                 engine::Color::White());
    hero->heroName = ui.Label("Hero Name", card, {.position = {0, -140}, .size = {700, 60}}, "",
                              {.fontSize = 40});
    MenuButton(ui, kHeroPlayButton, card, {.position = {0, -260}, .size = {460, 120}}, art::kPlay,
               "PLAY", 52, Call(hero, &HeroSelectionPlaceholder::Play));
    return panel;
}

}  // namespace content
