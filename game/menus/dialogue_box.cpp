/*
 * Fills in the box's texts and binds its button to one action chosen by the type word; the actions
 * shown here all end in ClosePanel, which destroys the box's object.
 */
#include "game/menus/dialogue_box.h"

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/ads/ads_manager.h"

namespace game {

void DialogueBox::ShowDialogueBox(const std::string& _title, const std::string& _description,
                                  const std::string& _btnName, const std::string& type) {
    if (titleTxt) titleTxt->text = _title;
    if (descTxt) descTxt->text = _description;
    if (buttonName) buttonName->text = _btnName;
    engine::ui::Button* button = acceptBtn.Get();
    if (!button) return;
    // Showing the same box again would otherwise stack a second action on the button.
    button->onClick.RemoveAllListeners();
    // The listeners hold this reference rather than a bare pointer, so a click that arrives after
    // the box is destroyed does nothing.
    const engine::Ref<DialogueBox> self = this;
    auto run = [self](void (DialogueBox::*action)()) {
        return [self, action] {
            if (DialogueBox* box = self.Get()) (box->*action)();
        };
    };
    if (type == "close" || type == "Connect")
        button->onClick.AddListener(run(&DialogueBox::ClosePanel));
    else if (type == "Accept")
        button->onClick.AddListener(run(&DialogueBox::Accept));
    else if (type == "watch_video")
        button->onClick.AddListener(run(&DialogueBox::WatchVideo));
}

void DialogueBox::Accept() {
    ClosePanel();
}

void DialogueBox::ClosePanel() {
    // Destroys the whole object, not just this component, so callers make it their last step.
    GetObject().GetWorld().Destroy(&GetObject());
}

void DialogueBox::WatchVideo() {
    using MaxAndAdmob::Mediation::AdsManager;
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowRewardedVideo(MaxAndAdmob::Mediation::RewardType::Cash, kWatchVideoReward);
    // Closes the box even when there is no ads manager to show a video.
    ClosePanel();
}

}  // namespace game
