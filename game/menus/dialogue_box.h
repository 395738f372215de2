// A dialog box: a title, a description and one button whose action is chosen by a type
// word ("close", "Accept", "watch_video", "Connect"). Closing it destroys it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class DialogueBox : public engine::Component {
  public:
    // The cash a watched video pays.
    static constexpr int32_t kWatchVideoReward = 100;

    engine::Ref<engine::ui::Text> titleTxt;
    engine::Ref<engine::ui::Text> descTxt;
    engine::Ref<engine::ui::Text> buttonName;
    engine::Ref<engine::ui::Button> acceptBtn;

    // The type word is compared exactly; any other word leaves the button without an action.
    void ShowDialogueBox(const std::string& _title, const std::string& _description,
                         const std::string& _btnName, const std::string& type);
    void Accept();
    // Button: closes the box.
    void ClosePanel();

  private:
    void WatchVideo();
};

}  // namespace game
