/*
 * Edits UTF-8 text by whole characters. Changes from SetText, AppendText and Backspace share one
 * path that applies the limit and notifies listeners only if the text differs.
 */
#include "engine/ui/input_field.h"

namespace engine::ui {

namespace {

bool IsContinuation(unsigned char c) {
    // UTF-8 bytes after the first of a character have the form 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::string InputField::Limit(const std::string& text) const {
    if (characterLimit <= 0) return text;
    size_t count = 0, i = 0;
    while (i < text.size()) {
        // With a limit of 2, "aéb" is cut at byte 3, after the two-byte é.
        if (count == static_cast<size_t>(characterLimit)) return text.substr(0, i);
        ++i;
        while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) ++i;
        ++count;
    }
    return text;
}

void InputField::SetText(const std::string& text) {
    const std::string limited = Limit(text);
    if (limited == text_) return;
    text_ = limited;
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = Limit(text);
}

void InputField::AppendText(const std::string& typed) {
    if (focused_ && IsInteractable()) SetText(text_ + typed);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    size_t i = text_.size() - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(text_[i]))) --i;
    SetText(text_.substr(0, i));
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the listeners run, so a nested EndEdit call returns at once.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

}  // namespace engine::ui
