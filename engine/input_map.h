// The input map: the game's actions by name and the raw keys and mouse buttons that drive
// them. The game fills one at start-up, a line a control; a device layer (the desktop's
// mapper) turns what the player does into the actions in engine::Input. The engine itself
// names no action.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Keys by their place on the keyboard, not by what the layout prints on them.
enum class Key : uint8_t {
    Other,  // a key the engine has no name for
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    // clang-format on
    Up,
    Down,
    Left,
    Right,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
};
inline constexpr int kKeyCount = static_cast<int>(Key::Backspace) + 1;

// What a key's cap shows, for the hints on screen: "W", "1", "Keypad 1", "Space".
std::string_view KeyName(Key key);

// Mouse buttons as engine::Input numbers them.
inline constexpr int kLeftMouseButton = 0, kRightMouseButton = 1, kMiddleMouseButton = 2;

class InputMap {
  public:
    struct Action {
        std::string name;
        bool isAxis = false;
        std::vector<Key> keys;          // a button's keys; an axis's towards +1
        std::vector<Key> negativeKeys;  // an axis's towards -1
        std::vector<int> mouseButtons;  // a button's; a press the UI takes does not count
    };
    // The pointer's travel while a mouse button drags on the scene: pixels this frame, x to
    // the right and y up, written to two axes.
    struct Drag {
        std::string axisX, axisY;
        std::vector<int> mouseButtons;
    };

    // A name given again replaces what it was bound to.
    // A virtual button (Input::GetButton) held while any of its keys or mouse buttons is.
    InputMap& Button(std::string_view name, std::vector<Key> keys,
                     std::vector<int> mouseButtons = {});
    // A virtual axis (Input::GetAxis): +1 while a `positive` key is held, -1 while a
    // `negative` one is, 0 for both or neither.
    InputMap& Axis(std::string_view name, std::vector<Key> positive, std::vector<Key> negative);
    InputMap& DragAxes(std::string_view axisX, std::string_view axisY,
                       std::vector<int> mouseButtons);

    const std::vector<Action>& Actions() const { return actions_; }
    const Drag& DragAction() const { return drag_; }
    const Action* Find(std::string_view name) const;
    // The first key bound to the action (an axis's first positive one), for the hints on
    // screen; Key::Other for none.
    Key FirstKey(std::string_view name) const;

  private:
    Action& Slot(std::string_view name);

    std::vector<Action> actions_;
    Drag drag_;
};

}  // namespace engine
