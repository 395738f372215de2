// The chat bubble beside the hero.
#include "content/main_menu/main_menu_builder.h"

#include "content/main_menu_scene.h"

#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "game/menus/chat_dialogue_handler.h"

namespace content::main_menu {

void MainMenuBuilder::BuildChatBubble(Object& mainPanel) {
    Object* holder = &ui_.Widget("Chat Bubble", &mainPanel, {.stretch = true})->GetObject();
    auto* chat = holder->AddComponent<game::ChatDialogueHandler>();
    chat->showSeconds = kChatBubbleSeconds;
    // Beside the hero's head, in the top-right corner under the store button (as wide
    // screens move that button right, so they move the bubble); a tap puts it away.
    Button* bubble =
        ui_.PressButton("Chat Bubble Body", holder,
                        {.anchor = {1, 1}, .position = {-300, -506}, .size = {520, 180}}, "", {},
                        {.fill = {0.98f, 0.98f, 1, 0.97f}, .cornerRadius = 44});
    Object* body = &bubble->GetObject();
    bubble->onClick.AddListener(Close(body));
    chat->chatParentObject = body;
    chat->titleText = ui_.Label("Chat Title", body, {.position = {0, 44}, .size = {470, 50}}, "",
                                {.fontSize = 30, .color = art::kAction});
    chat->chatText = ui_.Label("Chat Text", body, {.position = {0, -16}, .size = {470, 90}}, "",
                               {.fontSize = 30, .color = art::kInk});
    body->SetActive(false);
}

}  // namespace content::main_menu
