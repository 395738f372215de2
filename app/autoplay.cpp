#include "app/autoplay.h"

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/gameplay/clean_progress_text.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/gameplay/smooth_mouse_look.h"
#include "paint/change_counter.h"
#include "paint/paintable_texture.h"
#include "paint/texel_map.h"

namespace app {

namespace {

using engine::Vector3;

constexpr float kMaxTurnPerFrame = 12.0f;  // degrees: a brisk but human swipe
constexpr float kFireWithin = 2.5f;        // degrees between the view and the target
constexpr int kPatienceFrames = 45;        // frames on target before a texel counts as out of reach
constexpr int kLookFinger = 7;

struct Target {
    engine::Ref<paint::PaintableTexture> surface;
    int x = 0, y = 0;
    Vector3 world;
};

class Bot {
  public:
    explicit Bot(AutoplayOptions options) : options_(std::move(options)) {}

    void Frame();
    AutoplayState state = AutoplayState::Playing;

  private:
    bool IsDirty(const paint::PaintableTexture& surface, int x, int y) const;
    bool TexelPosition(const paint::PaintableTexture& surface, int x, int y, Vector3& world) const;
    bool Reachable(const Target& t, const Vector3& eye) const;
    bool PickTarget(const Vector3& eye, const Vector3& forward);
    void Aim(game::SmoothMouseLook& look, const Vector3& eye);
    void Report(const game::GameController& controller);
    void Fire(bool held);

    AutoplayOptions options_;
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

bool Bot::IsDirty(const paint::PaintableTexture& surface, int x, int y) const {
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

bool Bot::TexelPosition(const paint::PaintableTexture& surface, int x, int y,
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

bool Bot::Reachable(const Target& t, const Vector3& eye) const {
    const Vector3 toTarget = t.world - eye;
    const float distance = toTarget.Magnitude();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(engine::Ray(eye, toTarget), hit, distance + 0.5f)) return false;
    return hit.object == &t.surface->GetObject() && hit.distance > distance - 0.2f;
}

bool Bot::PickTarget(const Vector3& eye, const Vector3& forward) {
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

void Bot::Aim(game::SmoothMouseLook& look, const Vector3& eye) {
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

void Bot::Report(const game::GameController& controller) {
    const long second = static_cast<long>(std::floor(engine::Time::time()));
    if (second == lastReport_) return;
    lastReport_ = second;
    const float percent = controller.counterText ? controller.counterText->overAllPercentage : 0.0f;
    engine::Log::Info(engine::Str("autoplay: level ", options_.level, ", ", second, " s, ", percent,
                                  "% cleaned"));
}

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
        state = AutoplayState::TimedOut;
        return;
    }
    if (controller->isGameCompleted) {
        Report(*controller);
        engine::Log::Info(engine::Str("autoplay: level ", options_.level, " completed after ",
                                      engine::Time::time(), " s"));
        Fire(false);
        state = AutoplayState::Completed;
        return;
    }
    Report(*controller);
    if (!controller->currentLevelMeta || !controller->mainCamera)
        return;  // the level starts next frame

    auto* look = engine::World::Get().FindObjectOfType<game::SmoothMouseLook>();
    if (!look) {
        engine::Log::Error("autoplay: the scene has no look control");
        state = AutoplayState::Failed;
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

void Bot::Fire(bool held) {
    // The finger on the fire button: the touch controls' "Fire", and the pointer the
    // screen-centre painter needs before it paints.
    engine::Input::SetButton("Fire", held);
    if (!fireButton_)
        if (engine::Object* button = engine::World::Get().Find("Fire Button")) fireButton_ = button;
    if (fireButton_)
        engine::Input::SetMousePosition(engine::ui::ScreenRectOf(*fireButton_).Center());
    engine::Input::SetMouseButton(0, held);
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
    if (options.level < 1 || options.level > count) {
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

}  // namespace app
