/*
 * Works buttons by feeding mouse input to the engine, and runs the button list of --press.
 * StartButtonPresses installs an input hook that waits for the next named button, starts a press
 * and then lets Presser::Frame finish it. The script is shared between the hook and CurrentScript,
 * so ButtonPressesLeft can report what remains.
 */
#include "app/presser.h"

#include <memory>
#include <utility>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace app {
namespace {

// How long a button is on screen before it is pressed: a player sees the screen first.
constexpr double kLookSeconds = 0.5;

engine::ui::Button* Pressable(const std::string& name) {
    engine::Object* o = engine::World::Get().Find(name);
    auto* button = o ? o->GetComponent<engine::ui::Button>() : nullptr;
    return button && button->IsInteractable() ? button : nullptr;
}

struct ButtonScript {
    std::vector<std::string> names;
    size_t next = 0;
    double seenAt = -1;
    Presser presser{"game"};
};

std::shared_ptr<ButtonScript>& CurrentScript() {
    static std::shared_ptr<ButtonScript> script;
    return script;
}

}  // namespace

bool Presser::Press(const std::string& name) {
    engine::ui::Button* button = Pressable(name);
    if (!button) return false;
    engine::Log::Info(who_ + ": pressing " + name);
    at_ = engine::ui::ScreenRectOf(button->GetObject()).Center();
    engine::Input::SetMousePosition(at_);
    engine::Input::SetMouseButton(0, true);
    framesLeft_ = kPressFrames;
    return true;
}

void Presser::Frame() {
    engine::Input::SetMousePosition(at_);
    // Press sets the count to 6, so the second call brings it to 4 = 6 - 2 and releases the
    // button; four more calls keep Busy() true while the screen answers.
    if (--framesLeft_ == kPressFrames - kHeldFrames) engine::Input::SetMouseButton(0, false);
}

bool ParseButtonList(const std::string& text, std::vector<std::string>& names, std::string& error) {
    names.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // Without a further comma, npos - start is still a huge length, which substr cuts off at
        // the end of the text.
        const std::string name = text.substr(start, comma - start);
        if (name.empty()) {
            error = "--press needs button names separated by commas, not '" + text + "'";
            return false;
        }
        names.push_back(name);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

void StartButtonPresses(engine::World& world, std::vector<std::string> names) {
    auto script = std::make_shared<ButtonScript>(ButtonScript{std::move(names)});
    CurrentScript() = script;
    world.AddInputHook([script] {
        ButtonScript& s = *script;
        if (s.presser.Busy()) return s.presser.Frame();
        if (s.next == s.names.size()) return;
        if (!Pressable(s.names[s.next])) {
            // Restarts the wait, so the half second on screen has to be unbroken.
            s.seenAt = -1;
            return;
        }
        const double now = engine::Time::unscaledTime();
        if (s.seenAt < 0) s.seenAt = now;
        if (now - s.seenAt < kLookSeconds) return;
        s.presser.Press(s.names[s.next]);
        s.seenAt = -1;
        if (++s.next == s.names.size())
            engine::Log::Info("game: every button of --press has been pressed");
    });
}

std::vector<std::string> ButtonPressesLeft() {
    const auto& script = CurrentScript();
    if (!script) return {};
    // Copies the names from next onward; a button counts as pressed once its press has started.
    return {script->names.begin() + static_cast<std::ptrdiff_t>(script->next), script->names.end()};
}

}  // namespace app
