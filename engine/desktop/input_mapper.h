// Turns mouse and keyboard events into the touch controls' virtual axes and buttons:
// dragging with either mouse button turns the view as a finger does on the phone, WASD or
// the arrow keys are the joystick, the left button or Space is "Fire". Free of SDL so the
// mapping can be tested on its own.
#pragma once

namespace engine::desktop {

enum class Key { W, A, S, D, Up, Down, Left, Right, Space, Escape, Other };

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

    void KeyChanged(Key key, bool down) {
        const int i = static_cast<int>(key);
        if (key == Key::Escape && down && !keys_[i]) backPressed_ = true;
        keys_[i] = down;
    }
    // 0 left, 1 right, 2 middle. `overUi` says the press landed on a UI element that takes
    // it (a button, a slider): that press neither fires nor turns the view.
    void MouseButtonChanged(int button, bool down, bool overUi = false) {
        if (button < 0 || button > 2) return;
        if (down) {
            buttons_[button] = true;
            capturedByUi_[button] = overUi;
        } else {
            buttons_[button] = false;
            capturedByUi_[button] = false;
        }
    }
    // Motion in window pixels, y growing downwards as windows report it.
    void MouseMoved(float dx, float dy) {
        if (!Dragging()) return;
        dragX_ += dx;
        dragY_ -= dy;
    }
    // The window lost focus: nothing stays held (a key released elsewhere never comes back).
    void ReleaseAll() {
        for (bool& k : keys_) k = false;
        for (int b = 0; b < 3; ++b) buttons_[b] = capturedByUi_[b] = false;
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

  private:
    static float Axis(bool positive, bool negative) {
        return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    }
    bool Held(Key k) const { return keys_[static_cast<int>(k)]; }

    bool keys_[static_cast<int>(Key::Other) + 1] = {};
    bool buttons_[3] = {};
    bool capturedByUi_[3] = {};
    float dragX_ = 0, dragY_ = 0;
    bool backPressed_ = false;
};

}  // namespace engine::desktop
