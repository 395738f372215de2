// Turns mouse and keyboard events into the engine's input through the game's input map:
// keys and mouse buttons hold the actions bound to them, a drag with the map's drag buttons
// moves its drag axes, and Escape is the phone's back key. Free of SDL so the mapping can be
// tested on its own.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/input_map.h"
#include "engine/math.h"

namespace engine::desktop {

struct MappedInput {
    float dragX = 0, dragY = 0;  // the drag axes: pixels dragged this frame, up positive
    bool back = false;           // Escape went down this frame
    bool backHeld = false;       // Escape is held
    bool dragging = false;       // a drag is moving the drag axes
};

class InputMapper {
  public:
    explicit InputMapper(InputMap map = {}) : map_(std::move(map)) {
        values_.assign(map_.Actions().size(), 0.0f);
    }

    // Pixels of mouse travel per axis unit; 1 matches a finger's pixel deltas.
    float lookScale = 1.0f;
    // With the touch controls on screen the right button is a finger: it drags the look area
    // (or presses what it lands on) the way a touch does, without firing.
    bool rightButtonIsFinger = false;

    const InputMap& Map() const { return map_; }

    void KeyChanged(Key key, bool down) {
        const int i = static_cast<int>(key);
        if (key == Key::Escape && down && !keys_[i]) backPressed_ = true;
        keys_[i] = down;
        // At once, not at the next frame: a tap shorter than a frame still counts.
        WriteChangedActions();
    }
    // 0 left, 1 right, 2 middle. `overUi` says the press landed on a UI element that takes
    // it (a button, a slider): that press neither holds an action nor drags.
    void MouseButtonChanged(int button, bool down, bool overUi = false) {
        if (button < 0 || button > 2) return;
        buttons_[button] = down;
        capturedByUi_[button] = down && overUi;
        // The UI sees clicks shorter than a frame too.
        Input::SetMouseButton(button, down);
        WriteChangedActions();
    }
    // Motion in window pixels, y growing downwards as windows report it.
    void MouseMoved(float dx, float dy) {
        if (!Dragging()) return;
        dragX_ += dx;
        dragY_ -= dy;
    }
    // The window lost focus: nothing stays held (a key released elsewhere never comes back).
    void ReleaseAll() {
        for (int k = 0; k < kKeyCount; ++k)
            if (keys_[k]) KeyChanged(static_cast<Key>(k), false);
        for (int b = 0; b < 3; ++b) MouseButtonChanged(b, false);
        dragX_ = dragY_ = 0;
    }
    bool ButtonHeld(int button) const { return button >= 0 && button <= 2 && buttons_[button]; }
    bool Dragging() const { return AnyButton(map_.DragAction().mouseButtons); }
    // What the devices hold of an action now: 0 or 1 for a button, -1..1 for an axis; 0 for
    // a name the map does not have.
    float Value(std::string_view action) const {
        const auto& actions = map_.Actions();
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i].name == action) return values_[i];
        return 0;
    }

    // This frame's drag and back key; the drag distance and the back press start again
    // from zero.
    MappedInput TakeFrame() {
        MappedInput m;
        m.dragX = dragX_ * lookScale;
        m.dragY = dragY_ * lookScale;
        m.back = backPressed_;
        m.backHeld = Held(Key::Escape);
        m.dragging = Dragging();
        dragX_ = dragY_ = 0;
        backPressed_ = false;
        return m;
    }

    // Takes this frame and writes it into the engine's input before the world steps. The
    // on-screen touch controls write the same axes and buttons, so the devices write only
    // what they are doing or have just stopped doing. `mousePixels` is from the bottom-left.
    MappedInput FeedFrame(Vector2 mousePixels) {
        const MappedInput m = TakeFrame();
        const InputMap::Drag& drag = map_.DragAction();
        if ((m.dragging || previous_.dragging) && !drag.axisX.empty()) {
            Input::SetAxis(drag.axisX, m.dragX);
            Input::SetAxis(drag.axisY, m.dragY);
        }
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

    bool Held(Key k) const { return keys_[static_cast<int>(k)]; }
    bool AnyKey(const std::vector<Key>& keys) const {
        for (Key k : keys)
            if (Held(k)) return true;
        return false;
    }
    bool AnyButton(const std::vector<int>& buttons) const {
        for (int b : buttons)
            if (b >= 0 && b <= 2 && buttons_[b] && !capturedByUi_[b]) return true;
        return false;
    }
    float ValueOf(const InputMap::Action& a) const {
        const float positive = AnyKey(a.keys) || AnyButton(a.mouseButtons) ? 1.0f : 0.0f;
        return a.isAxis ? positive - (AnyKey(a.negativeKeys) ? 1.0f : 0.0f) : positive;
    }
    // Only what changed, so what a finger on the touch controls holds stays as it is.
    void WriteChangedActions() {
        const auto& actions = map_.Actions();
        for (size_t i = 0; i < actions.size(); ++i) {
            const float v = ValueOf(actions[i]);
            if (v == values_[i]) continue;
            values_[i] = v;
            if (actions[i].isAxis)
                Input::SetAxis(actions[i].name, v);
            else
                Input::SetButton(actions[i].name, v != 0);
        }
    }

    InputMap map_;
    std::vector<float> values_;  // per action of the map, as last written
    bool keys_[kKeyCount] = {};
    bool buttons_[3] = {};
    bool capturedByUi_[3] = {};
    float dragX_ = 0, dragY_ = 0;
    bool backPressed_ = false;
    MappedInput previous_;
    bool fingerDown_ = false;
};

}  // namespace engine::desktop
