// Turns mouse and keyboard events into the engine's input: dragging with either mouse button
// turns the view ("Mouse X" / "Mouse Y"), WASD or the arrow keys are the joystick, the left
// button or Space is "Fire", 1/2/3 pick a nozzle and R turns it. Free of SDL so the mapping
// can be tested on its own.
#pragma once

#include "engine/input.h"
#include "engine/math.h"

namespace engine::desktop {

enum class Key {
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Space,
    Escape,
    Nozzle1,
    Nozzle2,
    Nozzle3,
    TurnNozzle,
    Other
};

// The virtual buttons the nozzle keys hold, for the scene to bind.
inline constexpr const char* kNozzleButtons[] = {"Nozzle 1", "Nozzle 2", "Nozzle 3"};
inline constexpr const char* kTurnNozzleButton = "Turn Nozzle";

struct MappedInput {
    float mouseX = 0, mouseY = 0;  // "Mouse X" / "Mouse Y": pixels dragged this frame, up positive
    float moveX = 0, moveY = 0;    // "Joystick Move X" / "Joystick Move Y", each -1..1
    bool fire = false;             // "Fire"
    bool back = false;             // Escape went down this frame
    bool backHeld = false;         // Escape is held
    bool looking = false;          // a drag is turning the view
};

class InputMapper {
  public:
    // Pixels of mouse travel per axis unit; 1 matches a finger's pixel deltas.
    float lookScale = 1.0f;
    // With the touch controls on screen the right button is a finger: it drags the look area
    // (or presses what it lands on) the way a touch does, without firing.
    bool rightButtonIsFinger = false;

    void KeyChanged(Key key, bool down) {
        const int i = static_cast<int>(key);
        if (key == Key::Escape && down && !keys_[i]) backPressed_ = true;
        keys_[i] = down;
        // At once, not at the next frame: a tap shorter than a frame still picks the nozzle.
        if (const char* button = ButtonOf(key)) Input::SetButton(button, down);
    }
    // 0 left, 1 right, 2 middle. `overUi` says the press landed on a UI element that takes
    // it (a button, a slider): that press neither fires nor turns the view.
    void MouseButtonChanged(int button, bool down, bool overUi = false) {
        if (button < 0 || button > 2) return;
        buttons_[button] = down;
        capturedByUi_[button] = down && overUi;
        // The UI sees clicks shorter than a frame too.
        Input::SetMouseButton(button, down);
    }
    // Motion in window pixels, y growing downwards as windows report it.
    void MouseMoved(float dx, float dy) {
        if (!Dragging()) return;
        dragX_ += dx;
        dragY_ -= dy;
    }
    // The window lost focus: nothing stays held (a key released elsewhere never comes back).
    void ReleaseAll() {
        for (int k = 0; k <= static_cast<int>(Key::Other); ++k)
            if (keys_[k]) KeyChanged(static_cast<Key>(k), false);
        for (int b = 0; b < 3; ++b) MouseButtonChanged(b, false);
        dragX_ = dragY_ = 0;
    }
    bool ButtonHeld(int button) const { return button >= 0 && button <= 2 && buttons_[button]; }
    bool Dragging() const {
        return (buttons_[0] && !capturedByUi_[0]) || (buttons_[1] && !capturedByUi_[1]);
    }

    // This frame's values; the drag distance and the back press start again from zero.
    MappedInput TakeFrame() {
        MappedInput m;
        m.mouseX = dragX_ * lookScale;
        m.mouseY = dragY_ * lookScale;
        m.moveX = Axis(Held(Key::D) || Held(Key::Right), Held(Key::A) || Held(Key::Left));
        m.moveY = Axis(Held(Key::W) || Held(Key::Up), Held(Key::S) || Held(Key::Down));
        m.fire = (buttons_[0] && !capturedByUi_[0]) || Held(Key::Space);
        m.back = backPressed_;
        m.backHeld = Held(Key::Escape);
        m.looking = Dragging();
        dragX_ = dragY_ = 0;
        backPressed_ = false;
        return m;
    }

    // Takes this frame and writes it into the engine's input before the world steps. The
    // on-screen touch controls write the same axes and buttons, so the devices write only
    // what they are doing or have just stopped doing. `mousePixels` is from the bottom-left.
    MappedInput FeedFrame(Vector2 mousePixels) {
        const MappedInput m = TakeFrame();
        if (m.looking || previous_.looking) {
            Input::SetAxis("Mouse X", m.mouseX);
            Input::SetAxis("Mouse Y", m.mouseY);
        }
        if (m.moveX != previous_.moveX) Input::SetAxis("Joystick Move X", m.moveX);
        if (m.moveY != previous_.moveY) Input::SetAxis("Joystick Move Y", m.moveY);
        if (m.fire != previous_.fire) Input::SetButton("Fire", m.fire);
        previous_ = m;
        Input::SetMousePosition(mousePixels);
        if (rightButtonIsFinger && buttons_[1]) {
            Input::SetTouch(kRightButtonFinger, mousePixels);
            fingerDown_ = true;
        } else if (fingerDown_) {
            Input::ReleaseTouch(kRightButtonFinger);
            fingerDown_ = false;
        }
        return m;
    }

  private:
    static constexpr int kRightButtonFinger = 1;

    static float Axis(bool positive, bool negative) {
        return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    }
    static const char* ButtonOf(Key k) {
        switch (k) {
            case Key::Nozzle1:
                return kNozzleButtons[0];
            case Key::Nozzle2:
                return kNozzleButtons[1];
            case Key::Nozzle3:
                return kNozzleButtons[2];
            case Key::TurnNozzle:
                return kTurnNozzleButton;
            default:
                return nullptr;
        }
    }
    bool Held(Key k) const { return keys_[static_cast<int>(k)]; }

    bool keys_[static_cast<int>(Key::Other) + 1] = {};
    bool buttons_[3] = {};
    bool capturedByUi_[3] = {};
    float dragX_ = 0, dragY_ = 0;
    bool backPressed_ = false;
    MappedInput previous_;
    bool fingerDown_ = false;
};

}  // namespace engine::desktop
