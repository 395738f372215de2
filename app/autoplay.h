// The headless bot: plays the gameplay scene's current level by turning the view toward what
// is still dirty and holding "Fire", and reports progress once per simulated second.
#pragma once

#include <memory>
#include <optional>

namespace engine {
class World;
}

namespace app {

struct AutoplayOptions {
    int level = 1;
    std::optional<double> maxSeconds;  // simulated seconds before the bot gives up
};

enum class AutoplayState { Playing, Completed, TimedOut, Failed };

// Starts the bot on the loaded gameplay scene (it acts from the world's input hooks). False
// when the scene has no gameplay controller.
bool StartAutoplay(engine::World& world, const AutoplayOptions& options);
// Where the bot stands; Playing until the level completes, time runs out or it gives up.
AutoplayState GetAutoplayState();
// The run's exit status once the loop has ended: 0 when the level was completed, else 1.
// A bot still playing (the run's frames ran out, or the window was closed) says so first.
int FinishAutoplay(engine::World& world);

}  // namespace app
