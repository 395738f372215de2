// The player-name panel.
#include "content/main_menu/main_menu_builder.h"

#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/widget_builder.h"
#include "game/menus/add_ui_panel.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/menus/player_name_ui_handler.h"
#include "game/menus/ui_screens_handler.h"

namespace content::main_menu {

// Needs menu_ and screens_ set first: menu_ goes to the name handler, and screens_ into the OK
// button's callback.
Object& MainMenuBuilder::BuildPlayerNamePanel(Object& canvas) {
    auto [panel, card] = CardPanel(ui_, "Player Name Panel", canvas, {900, 500}, "YOUR NAME");
    panel->AddComponent<game::AddUiPanel>();
    auto* names = panel->AddComponent<game::PlayerNameUIHandler>();
    names->mainMenuUiHandler = menu_;
    Object* field =
        &ui_.Picture("Player Name Field", card, {.position = {0, 20}, .size = {700, 100}},
                     Color(0.95f, 0.96f, 0.98f, 1), RoundedRectSprite({700, 100}, 24))
             ->GetObject();
    // The picture and the input field sit on one object, and this lets taps on the picture reach
    // the field.
    field->GetComponent<Image>()->raycastTarget = true;
    names->iField = field->AddComponent<InputField>();
    names->iField->characterLimit = 16;
    names->iField->placeholder = "Type your name";
    names->iField->focusWhenShown = true;
    // The callback captures these two references and not the builder, so it does not depend on the
    // builder outliving the menu.
    const engine::Ref<game::PlayerNameUIHandler> handler = names;
    const engine::Ref<game::UIScreensHandler> screens = screens_;
    MenuButton(ui_, "Player Name Done Button", card, {.position = {0, -150}, .size = {360, 100}},
               art::kPlay, "OK", 40, [handler, screens] {
                   // The name is taken before the back step, while this panel is still the current
                   // one. Each reference is tested on its own, so a missing name handler does not
                   // stop OK from going back.
                   if (handler) handler->UpdatePlayerName();
                   if (screens) screens->BackPress();
               });
    return *panel;
}

}  // namespace content::main_menu
