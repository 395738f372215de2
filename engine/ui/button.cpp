/*
 * Holds the one press event all buttons share, cleared by Statics resets.
 */
#include "engine/ui/button.h"

#include "engine/statics.h"

namespace engine::ui {

Event<>& Button::AnyPressed() {
    static Event<> pressed;
    static const StaticReset staticsReset([] { pressed.Clear(); });
    return pressed;
}

}  // namespace engine::ui
