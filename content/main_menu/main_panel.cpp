// The main panel: the title, the player's row and the menu's buttons.
#include "content/main_menu/main_menu_builder.h"

#include "content/game_mixer.h"
#include "content/hero_models.h"
#include "content/main_menu_scene.h"
#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "game/menus/add_ui_panel.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/progress/constants.h"

namespace content::main_menu {

// Runs after BuildStage, which sets stand_, and once heroes_ is set. It sets menu_ itself, so the
// name and exit panels, which use menu_, must be built later. The panel is returned inactive.
Object& MainMenuBuilder::BuildMainPanel(Object& canvas) {
    Object* panel = &ui_.Widget(kMainMenuPanelName, &canvas, {.stretch = true})->GetObject();
    panel->SetActive(false);
    panel->AddComponent<game::AddUiPanel>();
    // Has to be set before BuildPlayerRow, which stores the picture and the name label in it and
    // binds four buttons to its methods.
    menu_ = panel->AddComponent<game::MainMenuUiHandler>();
    menu_->mixer = GameMixer();
    menu_->herosHandler = heroes_;
    menu_->moreGamesUrl = kStoreAddress;
    // This call fills heroModels_, so it must come before the list is given to the handler. The
    // figures are made under this panel and so show and hide with it.
    BuildHeroModels(*panel);
    menu_->mainMenuPlayers = heroModels_;
    menu_->baseObject = stand_;

    // Clear of the banner's strip above and of the back button on its left.
    Object* column =
        &ui_.Picture("Menu Column", panel,
                     {.anchor = {0, 0.5f}, .position = {520, -60}, .size = {640, 860}},
                     Color(0.08f, 0.11f, 0.17f, 0.88f), RoundedRectSprite({640, 860}, 48))
             ->GetObject();
    menu_->mainMenuBg = column;
    ui_.Label("Game Title", column, {.position = {0, 330}, .size = {600, 130}}, "WASHER",
              {.fontSize = 110});
    ui_.Label("Game Tagline", column, {.position = {0, 250}, .size = {600, 44}},
              "Power-wash the whole town", {.fontSize = 30, .color = art::kMuted});
    BuildPlayerRow(*column);
    return *panel;
}

// Fills the column from the player's row down to QUIT. The name, play and settings buttons get an
// empty action here and are kept in members, since the panels they open are not built yet; the
// others are bound to menu_ at once.
void MainMenuBuilder::BuildPlayerRow(Object& column) {
    // The row is itself the button, with no caption and a font size of 0, because the labels and
    // picture added to it below do the drawing. A tap anywhere on the row is a tap on this button.
    nameButton_ = MenuButton(ui_, "Player Name Button", &column,
                             {.position = {0, 140}, .size = {540, 100}}, art::kQuiet, "", 0, {});
    Object* row = &nameButton_->GetObject();
    // Drawn first and 80 across, with the 70 wide picture centred on it, so a rim 5 wide shows all
    // round.
    ui_.Picture("Player Picture Ring", row,
                {.anchor = {0, 0.5f}, .position = {58, 0}, .size = {80, 80}}, art::kCardEdge,
                DiscSprite(80));
    menu_->mainMenuPlayerImage = ui_.Picture(
        "Player Picture", row, {.anchor = {0, 0.5f}, .position = {58, 0}, .size = {70, 70}},
        Color::White(), HeroSprite(game::Constants::playerId));
    ui_.Label("Player Caption", row, {.position = {10, 24}, .size = {300, 30}}, "PLAYER",
              {.fontSize = 22, .color = art::kMuted, .alignment = TextAnchor::MiddleLeft});
    // Left empty here; the handler holds the label so that the name can be filled in later.
    menu_->mainMenuPlayerName =
        ui_.Label("Player Name", row, {.position = {10, -12}, .size = {300, 48}}, "",
                  {.fontSize = 36, .alignment = TextAnchor::MiddleLeft});
    ui_.Label("Player Edit", row, {.anchor = {1, 0.5f}, .position = {-60, 0}, .size = {100, 40}},
              "EDIT", {.fontSize = 24, .color = art::kMuted});

    playButton_ = MenuButton(ui_, kMainMenuPlayButton, &column,
                             {.position = {0, 0}, .size = {540, 130}}, art::kPlay, "PLAY", 60, {});
    settingsButton_ =
        MenuButton(ui_, "Settings Button", &column, {.position = {0, -130}, .size = {540, 96}},
                   art::kAction, "SETTINGS", 38, {});
    // RATE US and MORE GAMES share one row. Each is 264 wide and centred 138 from the middle, so
    // they span -270 to -6 and 6 to 270: the same 540 as the buttons above, with a gap of 12.
    MenuButton(ui_, "Rate Us Button", &column, {.position = {-138, -250}, .size = {264, 90}},
               art::kQuiet, "RATE US", 32, Call(menu_, &game::MainMenuUiHandler::RateUs));
    MenuButton(ui_, "More Games Button", &column, {.position = {138, -250}, .size = {264, 90}},
               art::kQuiet, "MORE GAMES", 32, Call(menu_, &game::MainMenuUiHandler::MoreGames));
    // Bound to the same QuitApplication as the exit panel's QUIT, not to opening that panel. Its
    // lower edge is at -405, inside the column's -430, so another row needs a taller column.
    MenuButton(ui_, "Quit Button", &column, {.position = {0, -360}, .size = {540, 90}}, art::kQuiet,
               "QUIT", 32, Call(menu_, &game::MainMenuUiHandler::QuitApplication));
}

}  // namespace content::main_menu
