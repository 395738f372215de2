#include "engine/ui/button.h"

#include "engine/statics.h"

namespace engine::ui {

Event<>& Button::AnyPressed() {
    static Event<> pressed;
    static const bool registered = [] {
        Statics::OnReset([] { pressed.Clear(); });
        return true;
    }();
    (void)registered;
    return pressed;
}

}  // namespace engine::ui
