/*
 * Stores the bindings that a device layer reads back, one entry per action name, and gives keys
 * their display names. Button and Axis both go through Slot, which finds or creates the entry and
 * hands it over blank, so a rebinding leaves nothing of the old one. The drag binding is kept
 * apart from the actions.
 */
#include "engine/input_map.h"

#include <array>

namespace engine {
namespace {

// Indexed by the value of Key, so the order must follow the enum: Digit0 is 27, after Other and 26
// letters, and entry 27 is "0". A missing entry would shift later names and leave the last one
// empty.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "?",        "A",        "B",        "C",        "D",        "E",        "F",        "G",
    "H",        "I",        "J",        "K",        "L",        "M",        "N",        "O",
    "P",        "Q",        "R",        "S",        "T",        "U",        "V",        "W",
    "X",        "Y",        "Z",        "0",        "1",        "2",        "3",        "4",
    "5",        "6",        "7",        "8",        "9",        "Keypad 0", "Keypad 1", "Keypad 2",
    "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9", "Up",
    "Down",     "Left",     "Right",    "Space",    "Enter",    "Escape",   "Tab",      "Backspace",
};

}  // namespace

std::string_view KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : kKeyNames[0];
}

InputMap::Action& InputMap::Slot(std::string_view name) {
    for (Action& a : actions_)
        if (a.name == name) {
            // Clears everything but the name, so an axis rebound as a button loses isAxis and its
            // negative keys.
            a = {.name = a.name};
            return a;
        }
    // Adding an action may move the others, so a reference from Slot is good only until the next
    // new name.
    return actions_.emplace_back(Action{.name = std::string(name)});
}

InputMap& InputMap::Button(std::string_view name, std::vector<Key> keys,
                           std::vector<int> mouseButtons) {
    Action& a = Slot(name);
    a.keys = std::move(keys);
    a.mouseButtons = std::move(mouseButtons);
    return *this;
}

InputMap& InputMap::Axis(std::string_view name, std::vector<Key> positive,
                         std::vector<Key> negative) {
    Action& a = Slot(name);
    a.isAxis = true;
    a.keys = std::move(positive);
    a.negativeKeys = std::move(negative);
    return *this;
}

InputMap& InputMap::DragAxes(std::string_view axisX, std::string_view axisY,
                             std::vector<int> mouseButtons) {
    // There is one drag binding; a second call replaces it whole, and Find does not see its axes.
    drag_ = {std::string(axisX), std::string(axisY), std::move(mouseButtons)};
    return *this;
}

const InputMap::Action* InputMap::Find(std::string_view name) const {
    for (const Action& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}

Key InputMap::FirstKey(std::string_view name) const {
    const Action* a = Find(name);
    return a && !a->keys.empty() ? a->keys.front() : Key::Other;
}

}  // namespace engine
