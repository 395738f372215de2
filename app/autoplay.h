// The autoplay bot: goes through the menus to the next unlocked level, plays it by turning
// the view toward what is still dirty and holding "Fire" (reporting once per second), and on
// the level-complete screen goes on to the next level until enough are completed.
#pragma once

#include <memory>
#include <optional>

namespace engine {
class World;
}

namespace app {

struct AutoplayOptions {
    int level = 1;  // started in the gameplay scene: the level it plays first
    // Game seconds before the bot gives up; 900 a level when not given.
    std::optional<double> maxSeconds;
    // Completed levels (reward paid) before the bot is done; without a count it goes on until
    // it has completed the last level the game has.
    std::optional<int> levels;
    // The hero (1-based) the bot buys with coins on the hero screen when it can afford it.
    std::optional<int> buyHero;
};

enum class AutoplayState { Playing, Completed, TimedOut, Failed };

// Starts the bot in whatever scene is loaded (it acts from the world's input hooks). False
// when it starts in a gameplay scene that does not hold the level asked for.
bool StartAutoplay(engine::World& world, const AutoplayOptions& options);
// Where the bot stands; Playing until its levels are done, time runs out or it gives up.
AutoplayState GetAutoplayState();
// The run's exit status once the loop has ended: 0 when the level was completed, else 1.
// A bot still playing (the run's frames ran out, or the window was closed) says so first.
int FinishAutoplay(engine::World& world);

}  // namespace app
