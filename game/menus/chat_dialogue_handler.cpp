#include "game/menus/chat_dialogue_handler.h"

#include "engine/object.h"
#include "engine/statics.h"
#include "engine/ui/text.h"
#include "game/progress/xml_data.h"

namespace game {
namespace {
const engine::StaticReset kStaticsReset([] { ChatDialogueHandler::instance.Reset(); });
}  // namespace

void ChatDialogueHandler::OnCreate() {
    if (!instance) instance = this;
}

void ChatDialogueHandler::ShowChatDialogue(const std::string& textToShow) {
    if (chatParentObject) chatParentObject->SetActive(true);
    if (chatText) chatText->text = textToShow;
    UpdatePlayerName();
}

void ChatDialogueHandler::UpdatePlayerName() {
    const XMLData* data = XMLData::instance.Get();
    if (data && titleText) titleText->text = data->nameOfPlayer.value_or("");
}

}  // namespace game
