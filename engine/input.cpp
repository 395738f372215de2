/*
 * Keeps one shared record of axes, buttons, mouse and touches, which writers change at once. A
 * press or release is noted as a pending edge when it is set, and Update moves it into the down
 * and up flags for one frame. The edge readers call Update themselves, so they work with or
 * without the world's hook, while held states, axes and the mouse position are read raw. Update
 * also ages touches set one by one, but leaves a list handed over whole as given.
 */
#include "engine/input.h"

#include <algorithm>
#include <map>

#include "engine/statics.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {

namespace {

struct ButtonState {
    bool held = false;  // as set by the device or script
    bool down = false;  // as of this frame's Update
    bool up = false;
    // Edges since the last Update, so a tap between two frames still counts.
    bool pressedSince = false;
    bool releasedSince = false;
};

constexpr int kMouseButtons = 3;

struct State {
    // The transparent std::less<> lets a string_view be looked up without building a std::string.
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, ButtonState, std::less<>> buttons;
    ButtonState mouse[kMouseButtons];
    Vector2 mousePosition;
    bool mousePresent = true;
    bool touchPresent = false;
    std::vector<Touch> touches;
    std::vector<bool> fresh;  // per touch: set by a script since the last Update
    // Set by SetTouch and cleared by SetTouches; Update ages the touches only while it is true.
    bool touchesScripted = false;
    // The frame edges were last latched for, so Update runs once per frame however often
    // it is called (hook and lazy readers alike).
    const World* latchedWorld = nullptr;
    int64_t latchedFrame = -1;
};

// Function-local, so the state is built on first use, whatever order other statics start in.
State& S() {
    static State state;
    static const StaticReset staticsReset([] { Input::Reset(); });
    return state;
}

// Overwriting both flags ends the previous frame's edges. A button set held and then released
// between two latches gives down and up both true with held false.
void Latch(ButtonState& b) {
    b.down = b.pressedSince;
    b.up = b.releasedSince;
    b.pressedSince = b.releasedSince = false;
}

// Only a change counts as an edge, so setting held again every frame does not repeat the press.
void Set(ButtonState& b, bool held) {
    if (held && !b.held) b.pressedSince = true;
    if (!held && b.held) b.releasedSince = true;
    b.held = held;
}

}  // namespace

void Input::Attach(World& world) {
    world.AddInputHook([] { Input::Update(); });
}

void Input::Update() {
    State& s = S();
    const World* world = World::Current();
    const int64_t frame = Time::frameCount();
    // The world is compared as well as the frame, so a new world that reaches the same frame
    // number still latches. An edge set after this frame's latch waits for the next one.
    if (world == s.latchedWorld && frame == s.latchedFrame) return;
    s.latchedWorld = world;
    s.latchedFrame = frame;
    for (auto& [name, b] : s.buttons) Latch(b);
    for (ButtonState& b : s.mouse) Latch(b);
    if (s.touchesScripted) {
        // A scripted touch keeps its phase for the frame it was set in; untouched since,
        // an ended one goes and the others rest.
        std::vector<Touch> kept;
        for (size_t i = 0; i < s.touches.size(); ++i) {
            Touch t = s.touches[i];
            if (!s.fresh[i]) {
                if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
                t.phase = TouchPhase::Stationary;
                t.deltaPosition = {};
            }
            kept.push_back(t);
        }
        s.touches = std::move(kept);
        // Dropped touches shift the indices, so the flags are rebuilt to match. A touch begun
        // before frame 5's latch reads Began in frame 5 and, if not set again, Stationary with
        // zero delta in frame 6.
        s.fresh.assign(s.touches.size(), false);
    }
}

void Input::Reset() {
    // Also forgets the latched world and frame, so the next Update runs even within the same
    // frame.
    S() = State{};
}

bool Input::MousePresent() {
    return S().mousePresent;
}

void Input::SetMousePresent(bool present) {
    S().mousePresent = present;
}

bool Input::TouchPresent() {
    return S().touchPresent;
}

void Input::SetTouchPresent(bool present) {
    S().touchPresent = present;
}

float Input::GetAxis(std::string_view name) {
    const State& s = S();
    auto it = s.axes.find(name);
    return it == s.axes.end() ? 0.0f : it->second;
}

void Input::SetAxis(std::string_view name, float value) {
    State& s = S();
    auto it = s.axes.find(name);
    if (it == s.axes.end())
        s.axes.emplace(std::string(name), value);
    else
        it->second = value;
}

bool Input::GetButton(std::string_view name) {
    const State& s = S();
    auto it = s.buttons.find(name);
    return it != s.buttons.end() && it->second.held;
}

bool Input::GetButtonDown(std::string_view name) {
    Update();
    const State& s = S();
    auto it = s.buttons.find(name);
    return it != s.buttons.end() && it->second.down;
}

bool Input::GetButtonUp(std::string_view name) {
    Update();
    const State& s = S();
    auto it = s.buttons.find(name);
    return it != s.buttons.end() && it->second.up;
}

bool Input::TakeButtonDown(std::string_view name) {
    // Latching first matters: a later Update in this frame returns early and cannot bring the
    // taken press back. Only down is cleared, so GetButton and GetButtonUp still answer as before.
    Update();
    State& s = S();
    auto it = s.buttons.find(name);
    if (it == s.buttons.end() || !it->second.down) return false;
    it->second.down = false;
    return true;
}

void Input::SetButton(std::string_view name, bool held) {
    State& s = S();
    auto it = s.buttons.find(name);
    if (it == s.buttons.end()) it = s.buttons.emplace(std::string(name), ButtonState{}).first;
    Set(it->second, held);
}

// Checked before each array access; a button outside 0..2 reads false and a write to it is
// ignored.
static bool ValidMouse(int button) {
    return button >= 0 && button < kMouseButtons;
}

bool Input::GetMouseButton(int button) {
    return ValidMouse(button) && S().mouse[button].held;
}
bool Input::GetMouseButtonDown(int button) {
    Update();
    return ValidMouse(button) && S().mouse[button].down;
}
bool Input::GetMouseButtonUp(int button) {
    Update();
    return ValidMouse(button) && S().mouse[button].up;
}
void Input::SetMouseButton(int button, bool held) {
    if (ValidMouse(button)) Set(S().mouse[button], held);
}
Vector2 Input::MousePosition() {
    return S().mousePosition;
}
void Input::SetMousePosition(Vector2 pixels) {
    S().mousePosition = pixels;
}

int Input::TouchCount() {
    return static_cast<int>(S().touches.size());
}

// A default touch has finger 0 and phase Began, so the result alone does not show that the index
// was out of range.
Touch Input::GetTouch(int index) {
    Update();
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}

// Refers to the live list, whose elements Update and the touch setters may replace; don't keep
// references to them across those calls.
const std::vector<Touch>& Input::Touches() {
    return S().touches;
}

void Input::SetTouches(std::vector<Touch> touches) {
    State& s = S();
    s.touches = std::move(touches);
    s.fresh.assign(s.touches.size(), true);
    s.touchesScripted = false;
}

void Input::SetTouch(int fingerId, Vector2 position) {
    State& s = S();
    s.touchesScripted = true;
    for (size_t i = 0; i < s.touches.size(); ++i) {
        Touch& t = s.touches[i];
        if (t.fingerId != fingerId) continue;
        // Several moves in one frame add up: from x 10 to 14 and then 17 gives 4, then 4 + 3 = 7.
        t.deltaPosition =
            s.fresh[i] ? t.deltaPosition + (position - t.position) : position - t.position;
        t.position = position;
        // A touch that began this frame stays Began even if it moves, so readers don't miss its
        // start.
        if (t.phase != TouchPhase::Began || !s.fresh[i])
            t.phase =
                t.deltaPosition.SqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
        s.fresh[i] = true;
        return;
    }
    s.touches.push_back({fingerId, position, {}, TouchPhase::Began});
    s.fresh.push_back(true);
}

void Input::ReleaseTouch(int fingerId) {
    State& s = S();
    for (size_t i = 0; i < s.touches.size(); ++i)
        if (s.touches[i].fingerId == fingerId) {
            // Marked rather than erased, so readers get to see the end; a scripted touch goes at
            // the second latch after this.
            s.touches[i].phase = TouchPhase::Ended;
            s.fresh[i] = true;
        }
}

}  // namespace engine
