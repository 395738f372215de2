// The main menu's speech bubble: a title with the player's name and a line of text, such
// as the login reward's announcement. It goes away by itself after a while (or at a tap),
// and with the panel it stands on.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/sequence.h"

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
    // Scaled seconds the bubble stays up; 0 keeps it until it is tapped.
    float showSeconds = 0;

    void ShowChatDialogue(const std::string& textToShow);
    void UpdatePlayerName();

  protected:
    void OnCreate() override;
    void OnEnable() override;
    // Its panel closing takes the bubble with it: it never greets the player again later.
    void OnDisable() override;

  private:
    engine::Sequence HideLater();
    engine::SequenceHandle hiding_;
};

}  // namespace game
