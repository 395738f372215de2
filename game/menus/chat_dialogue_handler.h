// The main menu's speech bubble: a title with the player's name and a line of text, such
// as the login reward's announcement.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class ChatDialogueHandler : public engine::Component {
  public:
    static inline engine::Ref<ChatDialogueHandler> instance;
    engine::Ref<engine::Object> chatParentObject;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> chatText;

    void ShowChatDialogue(const std::string& textToShow);
    void UpdatePlayerName();

  protected:
    void OnCreate() override;
};

}  // namespace game
