// Input: named virtual axes and buttons (the game's actions, which its on-screen controls,
// the device layers driven by its input map, a script or a test hold), mouse buttons and
// touches. Whoever writes sets the raw state; once per frame it is latched into held /
// pressed-this-frame / released-this-frame, from the world's input hook (Attach) or, without
// it, by the first read of the frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

class World;

// The button the device's back key presses: Escape on the desktop. What is on screen takes
// its press (see Input::TakeButtonDown).
inline constexpr std::string_view kBackButton = "Cancel";

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels from the bottom-left corner
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    // Registers Update as an input hook of the world (once per world is enough).
    static void Attach(World& world);
    // Latches this frame's edges; runs once per frame however often it is called.
    static void Update();
    // Forgets every axis, button, touch and edge; the mouse counts as present again and the
    // touch screen as absent.
    static void Reset();

    // Whether the device has a mouse (desktops do, phones do not); true until a device layer
    // says otherwise.
    static bool MousePresent();
    static void SetMousePresent(bool present);
    // Whether the device has a touch screen (phones do; a desktop when one is attached or
    // the player asks for the touch controls); false until a device layer says otherwise.
    static bool TouchPresent();
    static void SetTouchPresent(bool present);

    // --- virtual axes and buttons (unknown names read 0 / not held) ---
    static float GetAxis(std::string_view name);
    static void SetAxis(std::string_view name, float value);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static void SetButton(std::string_view name, bool held);
    // Takes this frame's press of the button: true when it went down this frame, and no
    // later reader sees the press (Escape closes an ad instead of going back under it).
    static bool TakeButtonDown(std::string_view name);

    // --- mouse (0 left, 1 right, 2 middle) ---
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static void SetMouseButton(int button, bool held);
    static Vector2 MousePosition();
    static void SetMousePosition(Vector2 pixels);

    // --- touches, as the device reported them for this frame ---
    static int TouchCount();
    static Touch GetTouch(int index);  // a default touch when out of range
    static const std::vector<Touch>& Touches();
    static void SetTouches(std::vector<Touch> touches);
    // Scripted touches: the phase and delta follow from the previous position.
    static void SetTouch(int fingerId, Vector2 position);
    static void ReleaseTouch(int fingerId);
};

}  // namespace engine
