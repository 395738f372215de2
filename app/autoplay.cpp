#include "app/autoplay.h"

#include "app/options.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/ad_networks.h"
#include "app/level_bot.h"
#include "app/presser.h"
#include "content/gameplay_scene.h"
#include "content/hero_screens.h"
#include "content/main_menu_scene.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_complete_handler.h"
#include "game/gameplay/level_meta.h"
#include "game/heroes/hero_selection_ui_handler.h"
#include "game/heroes/heros_handler.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/progress/constants.h"
#include "game/progress/xml_data.h"
#include "sdk/rate_prompt/rate_prompt.h"

namespace app {

namespace {

std::string Levels(int count) {
    return std::to_string(count) + (count == 1 ? " level" : " levels");
}

// "10.6 s of game time (1.26 s on the clock)".
std::string Took(double gameSeconds, std::chrono::steady_clock::duration onClock) {
    char text[96];
    std::snprintf(text, sizeof text, "%.1f s of game time (%.2f s on the clock)", gameSeconds,
                  std::chrono::duration<double>(onClock).count());
    return text;
}

// The whole bot: goes through the menus to the next unlocked level, plays it, and on the
// level-complete screen goes on to the next one until enough levels are completed.
class Bot {
  public:
    explicit Bot(AutoplayOptions options) : options_(std::move(options)) {}

    void Frame();
    AutoplayState state = AutoplayState::Playing;
    // "1 of 3 levels completed", or "1 level completed" when the run goes to the last level.
    std::string Progress() const {
        if (!options_.levels) return Levels(completed_) + " completed";
        return engine::Str(completed_, " of ", Levels(*options_.levels), " completed");
    }
    // Every level the run was to play is completed, whether or not its screen came yet.
    bool GoalMet() const {
        return options_.levels ? completed_ >= *options_.levels : lastLevelCompleted_;
    }

  private:
    void MenuFrame();
    // On the hero screen: puts the card on the hero to play with (buying or equipping it
    // first when asked to), then presses play.
    void HeroFrame();
    void GameplayFrame(game::GameController& controller);
    bool OnScreen(const char* name) const {
        const engine::Object* o = engine::World::Get().Find(name);
        return o && o->ActiveInHierarchy();
    }

    AutoplayOptions options_;
    Presser presser_{"autoplay"};
    std::optional<LevelBot> level_;
    engine::Ref<game::GameController> controller_;  // the level being played
    engine::Ref<game::MainMenuUiHandler> menu_;     // the menu being gone through
    bool levelCounted_ = false;
    bool rewardSeen_ = false;
    bool leaving_ = false;  // a scene change was asked for and waits
    // This visit of the hero screen has settled whether the hero asked for can be bought.
    bool buyDecided_ = false;
    int completed_ = 0;
    bool lastLevelCompleted_ = false;  // the game's last level is among them
    // When the level being played started, in game time and on the clock.
    double levelStartedAt_ = 0;
    std::chrono::steady_clock::time_point levelStartedOnClock_;
    std::chrono::steady_clock::time_point runStartedOnClock_ = std::chrono::steady_clock::now();
};

void Bot::Frame() {
    if (state != AutoplayState::Playing) return;
    // A press that a full-screen ad or the rate prompt came up under never reaches its
    // button: it is let go and made again once they are gone.
    if (presser_.Busy() && (FullScreenAdShowing() || sdk::rate_prompt::RatePrompt().IsShowing())) {
        presser_.Cancel();
        engine::Input::SetMouseButton(0, false);
        leaving_ = false;
    }
    // A full-screen ad covers the game until it closes: hands off, as a player's are, so the
    // next press after it lands on the game again.
    if (FullScreenAdShowing()) {
        if (level_) level_->Finish();  // lets go of Fire, the stick and the look finger
        engine::Input::SetMouseButton(0, false);
        return;
    }
    if (presser_.Busy()) return presser_.Frame();
    if (options_.maxSeconds && engine::Time::time() >= *options_.maxSeconds) {
        engine::Log::Error(
            engine::Str("autoplay: ", Progress(), " within ", *options_.maxSeconds, " s"));
        if (level_) level_->Finish();
        state = AutoplayState::TimedOut;
        return;
    }
    if (game::GameController* controller = game::GameController::Instance())
        return GameplayFrame(*controller);
    if (engine::World::Get().ActiveScene().name == content::kMainMenuSceneName) MenuFrame();
    // Any other scene (the start-up) goes on by itself.
}

void Bot::MenuFrame() {
    game::MainMenuUiHandler* menu = game::MainMenuUiHandler::instance.Get();
    if (!menu) return;
    if (menu != menu_.Get()) {
        menu_ = menu;
        leaving_ = false;
    }
    // The prompt's simulated player answers it; the login reward comes before any panel; and
    // the save is read first (a run started in the menu reads it a moment after the start),
    // so the level and heroes the bot picks are the player's.
    const game::XMLData* data = game::XMLData::instance.Get();
    if (leaving_ || sdk::rate_prompt::RatePrompt().IsShowing() ||
        menu->showPanelRoutine.IsRunning() || (data && !data->IsLoaded()))
        return;
    if (OnScreen(content::kHeroSelectionPanelName)) return HeroFrame();
    buyDecided_ = false;
    if (OnScreen(content::kLevelSelectionPanelName)) {
        const int next =
            std::clamp(game::Constants::GetUnlockedLevels(), 1, game::Constants::totalLevels);
        presser_.Press(content::LevelButtonName(next));
    } else if (OnScreen(content::kMainMenuPanelName)) {
        presser_.Press(content::kMainMenuPlayButton);
    }
}

void Bot::HeroFrame() {
    auto* screen = engine::World::Get().FindObjectOfType<game::HeroSelectionUiHandler>();
    if (!screen) return;
    if (OnScreen(content::kHeroCongratulationsPanel)) {
        presser_.Press(content::kHeroCongratulationsButton);
        return;
    }
    game::HerosHandler* heroes = screen->heroHandler;
    if (!heroes || heroes->herosData.empty()) {
        leaving_ = presser_.Press(content::kHeroPlayButton);
        return;
    }
    const int equipped = heroes->GetSelectedHeroIndex();
    const int wanted = options_.buyHero && !buyDecided_ ? *options_.buyHero - 1 : equipped;
    const game::HeroData& hero = heroes->herosData[static_cast<size_t>(wanted)];
    const game::HerosBasicData& record = *hero.heroData;
    // The card opens on the first hero: the hero's own button puts it on the card.
    if (screen->foundData != &hero) {
        presser_.Press(content::HeroSideButtonName(wanted));
        return;
    }
    if (!record.isPurchased) {
        const game::XMLData* data = game::XMLData::instance.Get();
        const int coins = data ? data->coins : 0;
        if (coins >= hero.coinBuyPrice && presser_.Press(content::kHeroBuyButton)) {
            engine::Log::Info(engine::Str("autoplay: buying ", record.heroName.value_or(""),
                                          " for ", hero.coinBuyPrice, " coins"));
            return;
        }
        engine::Log::Info(engine::Str(
            "autoplay: ", record.heroName.value_or(""), " costs ", hero.coinBuyPrice,
            " coins and the balance is ", coins, "; playing with ",
            heroes->herosData[static_cast<size_t>(equipped)].heroData->heroName.value_or("")));
        buyDecided_ = true;
        return;
    }
    if (!record.isHeroEquipped) {
        presser_.Press(content::kHeroSelectButton);
        return;
    }
    leaving_ = presser_.Press(content::kHeroPlayButton);
    if (leaving_) engine::Log::Info("autoplay: playing with " + record.heroName.value_or(""));
}

void Bot::GameplayFrame(game::GameController& controller) {
    using Clock = std::chrono::steady_clock;
    if (&controller != controller_.Get()) {
        controller_ = &controller;
        level_.emplace(controller.levelNumber);
        levelCounted_ = rewardSeen_ = leaving_ = false;
        levelStartedAt_ = engine::Time::time();
        levelStartedOnClock_ = Clock::now();
        engine::Log::Info(engine::Str("autoplay: playing level ", controller.levelNumber));
    }
    if (!controller.isGameCompleted) {
        level_->Frame(controller);
        if (level_->failed) state = AutoplayState::Failed;
        return;
    }
    if (!levelCounted_) {
        level_->Finish();
        levelCounted_ = true;
        ++completed_;
        lastLevelCompleted_ =
            controller.levelNumber >= static_cast<int>(controller.allLevelsMeta.size());
        engine::Log::Info(engine::Str(
            "autoplay: level ", controller.levelNumber, " completed in ",
            Took(engine::Time::time() - levelStartedAt_, Clock::now() - levelStartedOnClock_)));
    }
    // The reward is paid as the level-complete screen opens.
    auto* complete = engine::World::Get().FindObjectOfType<game::LevelCompleteHandler>();
    if (!complete) return;
    if (!rewardSeen_) {
        rewardSeen_ = true;
        engine::Log::Info(engine::Str("autoplay: level ", controller.levelNumber, " paid ",
                                      complete->coinsValue + complete->rewardValue, " coins"));
    }
    // Without a count the run goes on to the last level the game has.
    const bool done = options_.levels ? completed_ >= *options_.levels
                                      : controller.levelNumber >=
                                            static_cast<int>(controller.allLevelsMeta.size());
    if (done) {
        engine::Log::Info(
            engine::Str("autoplay: ", Levels(completed_), " completed in ",
                        Took(engine::Time::time(), Clock::now() - runStartedOnClock_)));
        state = AutoplayState::Completed;
        return;
    }
    if (leaving_ || sdk::rate_prompt::RatePrompt().IsShowing()) return;
    // After the last level there is no next one: home, and the menus pick the level again.
    leaving_ = presser_.Press(content::kNextButtonName) || presser_.Press(content::kHomeButtonName);
}

std::shared_ptr<Bot>& CurrentBot() {
    static std::shared_ptr<Bot> bot;
    return bot;
}

}  // namespace

bool StartAutoplay(engine::World& world, const AutoplayOptions& options) {
    if (options.buyHero) {
        const game::HerosHandler* heroes = &game::HerosHandler::Shipped();
        if (heroes->herosData.empty()) {
            engine::Log::Error("autoplay: no hero to buy: the hero catalogue cannot be read");
            return false;
        }
        const int count = static_cast<int>(heroes->herosData.size());
        if (*options.buyHero > count) {
            engine::Log::Error(engine::Str("autoplay: there is no hero ", *options.buyHero,
                                           " to buy; the game has ", count, " heroes"));
            return false;
        }
    }
    // Started in the level itself, the level must be one the scene holds.
    if (const auto* controller = game::GameController::Instance()) {
        const int count = static_cast<int>(controller->allLevelsMeta.size());
        if (options.level < 1 || options.level > count ||
            !controller->allLevelsMeta[static_cast<size_t>(options.level - 1)]) {
            engine::Log::Error(engine::Str("autoplay: level ", options.level,
                                           " is not in this scene (", count, " levels)"));
            return false;
        }
    }
    AutoplayOptions settled = options;
    if (!settled.maxSeconds)
        settled.maxSeconds =
            kAutoplayDefaultSeconds * settled.levels.value_or(game::Constants::totalLevels);
    auto bot = std::make_shared<Bot>(settled);
    CurrentBot() = bot;
    world.AddInputHook([bot] { bot->Frame(); });
    const std::string goal = settled.levels ? Levels(*settled.levels) : "every level left";
    engine::Log::Info(engine::Str("autoplay: ", goal, " to complete within ", *settled.maxSeconds,
                                  " s of game time"));
    return true;
}

AutoplayState GetAutoplayState() {
    const auto& bot = CurrentBot();
    // Before a successful start there is no bot, and that reads as Failed rather than Playing.
    return bot ? bot->state : AutoplayState::Failed;
}

int FinishAutoplay(engine::World& world) {
    const auto& bot = CurrentBot();
    if (bot && bot->state == AutoplayState::Playing && bot->GoalMet()) {
        // The frames ran out between the last level's end and its level-complete screen.
        engine::Log::Info(engine::Str("autoplay: ", bot->Progress(), "; the run ended after ",
                                      world.GetTime().frameCount,
                                      " frames, before the last level-complete screen"));
        return 0;
    }
    if (bot && bot->state == AutoplayState::Playing)
        engine::Log::Error(engine::Str("autoplay: the run ended after ", world.GetTime().frameCount,
                                       " frames (", world.GetTime().time, " s of game time), with ",
                                       bot->Progress()));
    return GetAutoplayState() == AutoplayState::Completed ? 0 : 1;
}

}  // namespace app
