#include "app/autoplay.h"

#include "app/options.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/gameplay_scene.h"
#include "content/hero_selection_placeholder.h"
#include "content/main_menu_scene.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/gameplay/clean_progress_text.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_complete_handler.h"
#include "game/gameplay/level_meta.h"
#include "game/gameplay/smooth_mouse_look.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/progress/constants.h"
#include "paint/change_counter.h"
#include "paint/paintable_texture.h"
#include "paint/texel_map.h"
#include "sdk/rate_prompt/rate_prompt.h"

namespace app {

namespace {

using engine::Vector3;

constexpr float kMaxTurnPerFrame = 12.0f;  // degrees: a brisk but human swipe
constexpr float kFireWithin = 2.5f;        // degrees between the view and the target
constexpr int kPatienceFrames = 45;        // frames on target before a texel counts as out of reach
constexpr int kLookFinger = 7;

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

struct Target {
    engine::Ref<paint::PaintableTexture> surface;
    int x = 0, y = 0;
    Vector3 world;
};

// Plays the level in front of it: turns the view toward the dirt and holds "Fire" on it.
class LevelBot {
  public:
    explicit LevelBot(int level) : level_(level) {}

    void Frame(game::GameController& controller);
    // The level is over: lets go of the look area and the fire button.
    void Finish();
    bool failed = false;

  private:
    bool IsDirty(const paint::PaintableTexture& surface, int x, int y) const;
    bool TexelPosition(const paint::PaintableTexture& surface, int x, int y, Vector3& world) const;
    bool Reachable(const Target& t, const Vector3& eye) const;
    bool PickTarget(const Vector3& eye, const Vector3& forward);
    void Aim(game::SmoothMouseLook& look, const Vector3& eye);
    void Report(const game::GameController& controller);
    void Fire(bool held);

    int level_;
    std::optional<Target> target_;
    std::set<std::tuple<const void*, int, int>> outOfReach_;
    int framesOnTarget_ = 0;
    long lastReport_ = -1;
    bool pressed_ = false;
    // Where the finger on the look area is, in screen pixels.
    engine::Vector2 finger_;
    int jitter_ = 0;
    engine::Ref<engine::Object> fireButton_;
    float errorDegrees_ = 180;
};

bool LevelBot::IsDirty(const paint::PaintableTexture& surface, int x, int y) const {
    // The counter's own rule: the four channel differences from the reference, summed.
    const paint::ChangeCounter* counter = surface.GetObject().GetComponent<paint::ChangeCounter>();
    const auto& current = surface.Current();
    if (!counter || !current || !counter->GetTexture()) return false;
    const engine::Texture2D& reference = *counter->GetTexture();
    engine::Color32 want;
    if (reference.Width() == current->Width() && reference.Height() == current->Height()) {
        want = reference.GetPixel(x, y);
    } else {
        want = reference.Sample(
            {(static_cast<float>(x) + 0.5f) / static_cast<float>(current->Width()),
             (static_cast<float>(y) + 0.5f) / static_cast<float>(current->Height())});
    }
    const engine::Color tint = counter->GetColor();
    want = engine::Color32::From(want.ToColor() * tint);
    const engine::Color32 have = current->GetPixel(x, y);
    const int sum = paint::ChangeCounter::ChannelDistance(have, want);
    return static_cast<float>(sum) > counter->GetThreshold() * 255.0f;
}

bool LevelBot::TexelPosition(const paint::PaintableTexture& surface, int x, int y,
                             Vector3& world) const {
    const auto& map = surface.Map();
    if (!map) return false;
    const float s = static_cast<float>(x), t = static_cast<float>(y);
    for (const paint::TexelTriangle& tri : map->Triangles()) {
        float lo = 0, hi = 0;
        if (!tri.RowSpan(t, 0.0f, lo, hi) || s < lo || s > hi) continue;
        const Vector3 local = tri.origin + tri.perS * s + tri.perT * t;
        world = surface.GetTransform().TransformPoint(local);
        return true;
    }
    return false;
}

bool LevelBot::Reachable(const Target& t, const Vector3& eye) const {
    const Vector3 toTarget = t.world - eye;
    const float distance = toTarget.Magnitude();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(engine::Ray(eye, toTarget), hit, distance + 0.5f)) return false;
    return hit.object == &t.surface->GetObject() && hit.distance > distance - 0.2f;
}

bool LevelBot::PickTarget(const Vector3& eye, const Vector3& forward) {
    target_.reset();
    framesOnTarget_ = 0;
    auto* controller = game::GameController::Instance();
    if (!controller || !controller->currentLevelMeta) return false;
    float best = -2;
    for (const auto& ref : controller->currentLevelMeta->paintableTextures) {
        paint::PaintableTexture* surface = ref.Get();
        if (!surface || !surface->Current()) continue;
        const int w = surface->Current()->Width(), h = surface->Current()->Height();
        // Every second texel is plenty to find the dirt; the brush covers several.
        for (int y = 0; y < h; y += 2)
            for (int x = 0; x < w; x += 2) {
                if (!surface->Map() || !surface->Map()->InArea(x, y)) continue;
                if (!IsDirty(*surface, x, y)) continue;
                if (outOfReach_.count({surface, x, y})) continue;
                Vector3 world;
                if (!TexelPosition(*surface, x, y, world)) continue;
                const float alignment = Vector3::Dot((world - eye).Normalized(), forward);
                if (alignment <= best) continue;
                Target candidate{surface, x, y, world};
                if (!Reachable(candidate, eye)) {
                    outOfReach_.insert({surface, x, y});
                    continue;
                }
                best = alignment;
                target_ = candidate;
            }
    }
    return target_.has_value();
}

void LevelBot::Aim(game::SmoothMouseLook& look, const Vector3& eye) {
    // The look turns by yaw and pitch relative to its start orientation.
    const Vector3 d = look.originalRotation.Inverse() * (target_->world - eye);
    const float yaw = std::atan2(d.x, d.z) * engine::kRad2Deg;
    const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::kRad2Deg;
    const float dx = engine::mathf::Clamp(engine::mathf::DeltaAngle(look.rotationX, yaw),
                                          -kMaxTurnPerFrame, kMaxTurnPerFrame);
    const float dy =
        engine::mathf::Clamp(pitch - look.rotationY, -kMaxTurnPerFrame, kMaxTurnPerFrame);
    const float gain = look.sensitivity * std::max(engine::Time::timeScale(), 1e-3f);
    // The look divides its axes by 10 before applying the sensitivity; the look area turns
    // one pixel of finger movement into one unit of axis.
    const float moveX = dx * 10.0f / gain;
    const float moveY = (look.invertVerticalLook ? -dy : dy) * 10.0f / gain;
    // A finger that rests freezes the view mid-turn, so ours always moves a little.
    jitter_ ^= 1;
    finger_ += engine::Vector2{moveX + (jitter_ ? 0.01f : -0.01f), moveY};
    engine::Input::SetTouch(kLookFinger, finger_);
}

void LevelBot::Report(const game::GameController& controller) {
    const long second = static_cast<long>(std::floor(engine::Time::time()));
    if (second == lastReport_) return;
    lastReport_ = second;
    const float percent = controller.counterText ? controller.counterText->overAllPercentage : 0.0f;
    engine::Log::Info(
        engine::Str("autoplay: level ", level_, ", ", second, " s, ", percent, "% cleaned"));
}

void LevelBot::Frame(game::GameController& c) {
    game::GameController* controller = &c;
    Report(*controller);
    if (!controller->currentLevelMeta || !controller->mainCamera)
        return;  // the level starts next frame

    auto* look = engine::World::Get().FindObjectOfType<game::SmoothMouseLook>();
    if (!look) {
        engine::Log::Error("autoplay: the scene has no look control");
        failed = true;
        return;
    }
    if (!pressed_) {
        // Down on the look area, away from the buttons; it stays down for the whole level.
        const engine::Platform& screen = engine::World::Get().GetPlatform();
        finger_ = {static_cast<float>(screen.ScreenWidth()) * 0.4f,
                   static_cast<float>(screen.ScreenHeight()) * 0.5f};
        engine::Input::SetTouch(kLookFinger, finger_);
        pressed_ = true;
        return;
    }

    const engine::Transform& cam = controller->mainCamera->GetTransform();
    const Vector3 eye = cam.Position();
    const Vector3 forward = cam.Forward();

    if (target_) {
        const bool done = !target_->surface || !IsDirty(*target_->surface, target_->x, target_->y);
        if (!done && errorDegrees_ < kFireWithin && ++framesOnTarget_ > kPatienceFrames) {
            outOfReach_.insert({target_->surface.Get(), target_->x, target_->y});
            target_.reset();
        } else if (done) {
            target_.reset();
        }
    }
    if (!target_ && !PickTarget(eye, forward)) {
        // Nothing reachable is left dirty: keep spraying where we look and hope the
        // counters agree soon; clearing the list lets edge texels be tried again.
        outOfReach_.clear();
        Fire(true);
        return;
    }
    Aim(*look, eye);
    const Vector3 want = (target_->world - eye).Normalized();
    errorDegrees_ = std::acos(engine::mathf::Clamp(Vector3::Dot(want, forward), -1.0f, 1.0f)) *
                    engine::kRad2Deg;
    Fire(errorDegrees_ < kFireWithin);
}

void LevelBot::Finish() {
    Fire(false);
    if (pressed_) engine::Input::ReleaseTouch(kLookFinger);
    pressed_ = false;
}

void LevelBot::Fire(bool held) {
    // The finger on the fire button: the touch controls' "Fire", and the pointer the
    // screen-centre painter needs before it paints.
    engine::Input::SetButton("Fire", held);
    if (!fireButton_)
        if (engine::Object* button = engine::World::Get().Find("Fire Button")) fireButton_ = button;
    if (fireButton_)
        engine::Input::SetMousePosition(engine::ui::ScreenRectOf(*fireButton_).Center());
    engine::Input::SetMouseButton(0, held);
}

// Presses a button the way a finger does: down on its centre, up again two frames later,
// then a moment for the screen to answer before anything else is pressed. The pointer is
// put back on the button every frame: in the window the real mouse moves it in between.
class Presser {
  public:
    bool Busy() const { return framesLeft_ > 0; }
    // False when the button is not there to press (hidden or switched off).
    bool Press(const std::string& name) {
        engine::Object* o = engine::World::Get().Find(name);
        auto* button = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        if (!button || !button->IsInteractable()) return false;
        engine::Log::Info("autoplay: pressing " + name);
        at_ = engine::ui::ScreenRectOf(*o).Center();
        engine::Input::SetMousePosition(at_);
        engine::Input::SetMouseButton(0, true);
        framesLeft_ = kPressFrames;
        return true;
    }
    void Frame() {
        engine::Input::SetMousePosition(at_);
        if (--framesLeft_ == kPressFrames - kHeldFrames) engine::Input::SetMouseButton(0, false);
    }

  private:
    static constexpr int kPressFrames = 6, kHeldFrames = 2;
    engine::Vector2 at_;
    int framesLeft_ = 0;
};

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

  private:
    void MenuFrame();
    void GameplayFrame(game::GameController& controller);
    bool OnScreen(const char* name) const {
        const engine::Object* o = engine::World::Get().Find(name);
        return o && o->ActiveInHierarchy();
    }

    AutoplayOptions options_;
    Presser presser_;
    std::optional<LevelBot> level_;
    engine::Ref<game::GameController> controller_;  // the level being played
    engine::Ref<game::MainMenuUiHandler> menu_;     // the menu being gone through
    bool levelCounted_ = false;
    bool rewardSeen_ = false;
    bool leaving_ = false;  // a scene change was asked for and waits
    int completed_ = 0;
    // When the level being played started, in game time and on the clock.
    double levelStartedAt_ = 0;
    std::chrono::steady_clock::time_point levelStartedOnClock_;
    std::chrono::steady_clock::time_point runStartedOnClock_ = std::chrono::steady_clock::now();
};

void Bot::Frame() {
    if (state != AutoplayState::Playing) return;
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
    // The prompt's simulated player answers it; the login reward comes before any panel.
    if (leaving_ || sdk::RatePrompt().IsShowing() || menu->showPanelRoutine.IsRunning()) return;
    if (OnScreen("Hero Selection Panel")) {
        leaving_ = presser_.Press(content::kHeroPlayButton);
    } else if (OnScreen(content::kLevelSelectionPanelName)) {
        const int next =
            std::clamp(game::Constants::GetUnlockedLevels(), 1, game::Constants::totalLevels);
        presser_.Press(content::LevelButtonName(next));
    } else if (OnScreen(content::kMainMenuPanelName)) {
        presser_.Press(content::kMainMenuPlayButton);
    }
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
    if (leaving_ || sdk::RatePrompt().IsShowing()) return;
    // After the last level there is no next one: home, and the menus pick the level again.
    leaving_ = presser_.Press(content::kNextButtonName) || presser_.Press(content::kHomeButtonName);
}

std::shared_ptr<Bot>& CurrentBot() {
    static std::shared_ptr<Bot> bot;
    return bot;
}

}  // namespace

bool StartAutoplay(engine::World& world, const AutoplayOptions& options) {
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
    return bot ? bot->state : AutoplayState::Failed;
}

int FinishAutoplay(engine::World& world) {
    const auto& bot = CurrentBot();
    if (bot && bot->state == AutoplayState::Playing)
        engine::Log::Error(engine::Str("autoplay: the run ended after ", world.GetTime().frameCount,
                                       " frames (", world.GetTime().time, " s of game time), with ",
                                       bot->Progress()));
    return GetAutoplayState() == AutoplayState::Completed ? 0 : 1;
}

}  // namespace app
