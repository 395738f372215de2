// Presses the game's buttons as a finger does, for the autoplay bot and for --press (a list
// of buttons pressed in order as they come on screen, which takes the window to a screen
// for a screenshot or a person to a spot worth looking at).
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class World;
}

namespace app {

// Presses a button the way a finger does: down on its centre, up again two frames later,
// then a moment for the screen to answer before anything else is pressed. The pointer is
// put back on the button every frame: in the window the real mouse moves it in between.
class Presser {
  public:
    // `who` starts its log lines ("autoplay", "game").
    explicit Presser(std::string who) : who_(std::move(who)) {}
    bool Busy() const { return framesLeft_ > 0; }
    // False when the button is not there to press (hidden, switched off or not interactable).
    bool Press(const std::string& name);
    // Once a frame while Busy().
    void Frame();
    // Lets go of a press in progress where something came over the button: it never hears
    // the press.
    void Cancel() { framesLeft_ = 0; }

  private:
    static constexpr int kPressFrames = 6, kHeldFrames = 2;
    std::string who_;
    engine::Vector2 at_;
    int framesLeft_ = 0;
};

// "Play Button,Level Button 1" as its names; false with `error` set when a name is empty.
bool ParseButtonList(const std::string& text, std::vector<std::string>& names, std::string& error);

// Presses `names` one after another, each once it has been on screen and interactable for
// half a second (unscaled), so the screen has opened the way a player would see it.
void StartButtonPresses(engine::World& world, std::vector<std::string> names);
// The buttons of the last StartButtonPresses not pressed yet, the next one first.
std::vector<std::string> ButtonPressesLeft();

}  // namespace app
