// The exit panel: stay or quit.
#include "content/main_menu/main_menu_builder.h"

#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "game/menus/exit_panel_handler.h"
#include "game/menus/main_menu_ui_handler.h"

namespace content::main_menu {

// Needs menu_, which BuildMainPanel sets, because the QUIT button is bound to it here. The
// returned panel is the whole overlay; card is the box inside it that holds the text and the
// buttons.
Object& MainMenuBuilder::BuildExitPanel(Object& canvas) {
    auto [panel, card] = CardPanel(ui_, "Exit Panel", canvas, {860, 440}, "Leave the game?");
    panel->AddComponent<game::ExitPanelHandler>();
    ui_.Label("Exit Text", card, {.position = {0, 50}, .size = {760, 50}},
              "Your progress is saved.", {.fontSize = 32, .color = art::kMuted});
    // Kept in a member so that code outside this method can press it. STAY closes this panel and
    // does nothing else, so backing out leaves the menu as it was.
    exitStay_ =
        MenuButton(ui_, "Exit Stay Button", card, {.position = {-190, -120}, .size = {330, 100}},
                   art::kQuiet, "STAY", 40, Close(panel));
    MenuButton(ui_, "Exit Quit Button", card, {.position = {190, -120}, .size = {330, 100}},
               art::kDanger, "QUIT", 40, Call(menu_, &game::MainMenuUiHandler::QuitApplication));
    return *panel;
}

}  // namespace content::main_menu
