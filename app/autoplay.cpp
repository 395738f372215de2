#include "app/autoplay.h"

#include <memory>
#include <optional>
#include <utility>

#include "app/level_bot.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"

namespace app {

namespace {

// Plays the level the scene holds, then says how it went.
class Bot {
  public:
    explicit Bot(AutoplayOptions options) : options_(options), level_(options.level) {}

    void Frame();
    int Level() const { return options_.level; }
    AutoplayState state = AutoplayState::Playing;

  private:
    AutoplayOptions options_;
    LevelBot level_;
};

void Bot::Frame() {
    if (state != AutoplayState::Playing) return;
    auto* controller = game::GameController::Instance();
    if (!controller) {
        engine::Log::Error("autoplay: the scene has no gameplay controller");
        state = AutoplayState::Failed;
        return;
    }
    if (options_.maxSeconds && engine::Time::time() >= *options_.maxSeconds) {
        engine::Log::Error(engine::Str("autoplay: level ", options_.level, " not completed within ",
                                       *options_.maxSeconds, " s"));
        level_.Finish();
        state = AutoplayState::TimedOut;
        return;
    }
    if (controller->isGameCompleted) {
        engine::Log::Info(engine::Str("autoplay: level ", options_.level, " completed after ",
                                      engine::Time::time(), " s"));
        level_.Finish();
        state = AutoplayState::Completed;
        return;
    }
    level_.Frame(*controller);
    if (level_.failed) state = AutoplayState::Failed;
}

std::shared_ptr<Bot>& CurrentBot() {
    static std::shared_ptr<Bot> bot;
    return bot;
}

}  // namespace

bool StartAutoplay(engine::World& world, const AutoplayOptions& options) {
    const auto* controller = game::GameController::Instance();
    if (!controller) {
        engine::Log::Error("autoplay: the scene has no gameplay controller");
        return false;
    }
    const int count = static_cast<int>(controller->allLevelsMeta.size());
    if (options.level < 1 || options.level > count ||
        !controller->allLevelsMeta[static_cast<size_t>(options.level - 1)]) {
        engine::Log::Error(engine::Str("autoplay: level ", options.level, " is not in this scene (",
                                       count, " levels)"));
        return false;
    }
    auto bot = std::make_shared<Bot>(options);
    CurrentBot() = bot;
    world.AddInputHook([bot] { bot->Frame(); });
    engine::Log::Info(engine::Str("autoplay: playing level ", options.level));
    return true;
}

AutoplayState GetAutoplayState() {
    const auto& bot = CurrentBot();
    return bot ? bot->state : AutoplayState::Failed;
}

int FinishAutoplay(engine::World& world) {
    const auto& bot = CurrentBot();
    if (bot && bot->state == AutoplayState::Playing)
        engine::Log::Error(engine::Str("autoplay: the run ended after ", world.GetTime().frameCount,
                                       " frames (", world.GetTime().time,
                                       " s of game time), before level ", bot->Level(),
                                       " was completed"));
    return GetAutoplayState() == AutoplayState::Completed ? 0 : 1;
}

}  // namespace app
