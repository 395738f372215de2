// UI text input: the text the player typed, limited in length, with listeners for every
// change and for the end of editing; a hint stands in the empty field.
#pragma once

#include <string>

#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler {
  public:
    int characterLimit = 0;       // 0: no limit
    std::string placeholder;      // shown, faint, while the field is empty
    bool focusWhenShown = false;  // takes the keyboard (and shows its cursor) when it shows
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& Text() const { return text_; }
    // Cut to characterLimit (whole UTF-8 characters); listeners hear only real changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool IsFocused() const { return focused_; }
    void ActivateInputField() {
        if (IsInteractable()) focused_ = true;
    }
    // Typing from the keyboard layer while focused.
    void AppendText(const std::string& typed);
    void Backspace();
    void EndEdit();

    void OnPointerClick(PointerEventData&) override { ActivateInputField(); }

  protected:
    void OnEnable() override {
        if (focusWhenShown) ActivateInputField();
    }

  private:
    std::string Limit(const std::string& text) const;
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine::ui
