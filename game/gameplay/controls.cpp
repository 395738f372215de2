/*
 * Binds the gameplay's action names to desktop keys and mouse buttons, and words a one-line help
 * text whose key hints are looked up in that same map.
 */
#include "game/gameplay/controls.h"

#include "engine/log.h"

namespace game {

const engine::InputMap& DesktopControls() {
    using engine::Key;
    constexpr int left = engine::kLeftMouseButton, right = engine::kRightMouseButton;
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // later callers.
    static const engine::InputMap map =
        engine::InputMap()
            .Button(kFireAction, {Key::Space}, {left})
            .Axis(kMoveXAxis, {Key::D, Key::Right}, {Key::A, Key::Left})
            .Axis(kMoveYAxis, {Key::W, Key::Up}, {Key::S, Key::Down})
            .DragAxes(kLookXAxis, kLookYAxis, {left, right})
            .Button(kNozzleActions[0], {Key::Digit1, Key::Keypad1})
            .Button(kNozzleActions[1], {Key::Digit2, Key::Keypad2})
            .Button(kNozzleActions[2], {Key::Digit3, Key::Keypad3})
            .Button(kTurnNozzleAction, {Key::R});
    return map;
}

std::string DesktopControlsHelp() {
    const engine::InputMap& map = DesktopControls();
    const auto key = [&map](std::string_view action) {
        return engine::KeyName(map.FirstKey(action));
    };
    // Only the names passed through key() follow a rebinding; the mouse, WASD and arrow wording is
    // fixed text and has to be edited together with the map.
    return engine::Str(
        "hold the left mouse button to spray (drag to aim), drag with the right one to look "
        "around, WASD or the arrow keys walk, ",
        key(kFireAction), " sprays, ", key(kNozzleActions[0]), "/", key(kNozzleActions[1]), "/",
        key(kNozzleActions[2]), " pick a nozzle and ", key(kTurnNozzleAction), " turns it");
}

}  // namespace game
