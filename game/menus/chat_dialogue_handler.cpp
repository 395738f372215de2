/*
 * Fills and shows the speech bubble, then hides it after showSeconds through a sequence held in
 * hiding_. The wait can run only while this component is active, so ShowChatDialogue starts it at
 * once or leaves that to OnEnable.
 */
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
    // The first bubble created keeps the registration; a later one does not replace it.
    if (!instance) instance = this;
}

void ChatDialogueHandler::OnEnable() {
    // Said while its panel was away, the line waits for the player's return, then goes.
    if (showSeconds > 0 && chatParentObject && chatParentObject->ActiveSelf())
        hiding_ = StartSequence(HideLater());
}

void ChatDialogueHandler::OnDisable() {
    if (hiding_) StopSequence(hiding_);
    if (chatParentObject) chatParentObject->SetActive(false);
}

void ChatDialogueHandler::ShowChatDialogue(const std::string& textToShow) {
    if (chatParentObject) chatParentObject->SetActive(true);
    if (chatText) chatText->text = textToShow;
    UpdatePlayerName();
    // An earlier line's wait would otherwise hide this one before its time.
    if (hiding_) StopSequence(hiding_);
    if (showSeconds > 0 && IsActiveAndEnabled()) hiding_ = StartSequence(HideLater());
}

engine::Sequence ChatDialogueHandler::HideLater() {
    co_await engine::Wait(showSeconds);
    // Checked again after the wait, since the bubble may have been destroyed meanwhile.
    if (chatParentObject) chatParentObject->SetActive(false);
}

void ChatDialogueHandler::UpdatePlayerName() {
    const XMLData* data = XMLData::instance.Get();
    if (data && titleText) titleText->text = data->nameOfPlayer.value_or("");
}

}  // namespace game
