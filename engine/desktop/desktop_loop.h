// The desktop game loop: SDL events and the mouse and keyboard feed the engine's input,
// the world steps on the real clock, the renderer draws the scene and the UI, the audio
// device plays what the game queued, and the frame is presented (or saved as a screenshot).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/input_map.h"

namespace engine {
class World;
}

namespace engine::desktop {

class Window;

struct LoopOptions {
    std::optional<int64_t> frames;     // stop after this many frames
    std::optional<double> maxSeconds;  // stop after this many seconds of real time
    std::string screenshot;            // PNG of the last frame, written when the loop ends
    // Frames per second on stdout once a second, with the median and the 99th percentile
    // of that second's frame times.
    bool printFps = false;
    std::function<bool()> stop;  // checked before every frame: true ends the loop
};

class DesktopLoop {
  public:
    // Registers the render hook with the world, which steps by the real clock's deltas
    // (WorldOptions::fixedStep = 0) or, on a fixed step, ignores them; the keys and mouse
    // buttons drive the actions of `controls`. Null, with `error`, when the renderer cannot
    // start.
    static std::unique_ptr<DesktopLoop> Create(Window& window, World& world, InputMap controls,
                                               std::string& error);
    ~DesktopLoop();
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    // Runs until the player quits or a limit is reached; the process's exit status.
    int Run(const LoopOptions& options);
#if defined(__EMSCRIPTEN__)
    // The same loop handed to the browser: returns at once, the page calls a frame per
    // display refresh, and `ended` gets the status once the loop stops. The loop and
    // everything it draws must outlive the call.
    void RunInBrowser(const LoopOptions& options, std::function<void(int)> ended);
#endif

  private:
    struct Impl;
    explicit DesktopLoop(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::desktop
