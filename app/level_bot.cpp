#include "app/level_bot.h"

#include <algorithm>
#include <cmath>

#include "content/surface_texture_size.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/gameplay/clean_progress_text.h"
#include "game/gameplay/controls.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/gameplay/smooth_mouse_look.h"
#include "paint/paintable_texture.h"

namespace app {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kMaxTurnPerFrame = 12.0f;  // degrees: a brisk but human swipe
constexpr float kFireWithin = 2.5f;        // degrees between the view and the target
constexpr int kPatienceFrames = 45;        // frames on target before a point counts as out of reach
// Frames spent turning toward a point the view never comes onto (beyond how far the look
// tilts, or behind the body as it turns) before that point counts as out of reach.
constexpr int kAimFrames = 120;
constexpr int kLookFinger = 7;
// The points aimed at lie about this far apart: the brush covers several at once.
constexpr float kPointSpacing = 0.1f;
// Choosing where to walk: what is left is judged by a sample of it, from every other cell.
constexpr size_t kPlanSamples = 48;
constexpr int kPlanCellStride = 2;
constexpr float kStepCost = 0.02f;          // points a cell of walking is worth
constexpr float kComfortableMetres = 2.0f;  // nearer than this a point counts for less
constexpr float kGrazing = 0.3f;            // the least a point in reach counts for
constexpr float kNotHereMetres = 1.0f;      // a walk goes at least this far
constexpr float kWaypointReach = 0.35f;     // metres: close enough to head for the next cell
constexpr float kArrivedWithin = 0.25f;     // metres from the goal
constexpr int kStuckFrames = 90;            // frames without getting closer to the goal
constexpr int kSettleFrames = 20;           // the camera follows the body with a lag
constexpr int kReplanFrames = 120;  // after finding no spot to walk to, before looking again

float Flat(Vector3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

}  // namespace

void LevelBot::Begin(game::GameController& controller) {
    const int stride =
        std::max(1, static_cast<int>(std::lround(kPointSpacing * content::kSurfaceTexelsPerMetre)));
    for (const auto& ref : controller.currentLevelMeta->paintableTextures)
        if (paint::PaintableTexture* surface = ref.Get(); surface && surface->Prepare()) {
            auto more = content::WashablePoints(*surface, stride);
            points_.insert(points_.end(), more.begin(), more.end());
        }
    outOfReach_.assign(points_.size(), false);
    begun_ = true;
}

bool LevelBot::PickTarget(Vector3 eye, Vector3 forward, float reach) {
    target_.reset();
    framesOnTarget_ = framesAiming_ = 0;
    float best = -2;
    // The dirty point nearest the view's direction that a spray from here reaches: the
    // view sweeps on from one patch of dirt to the next.
    for (size_t i = 0; i < points_.size(); ++i) {
        if (outOfReach_[i]) continue;
        const content::WashablePoint& p = points_[i];
        const Vector3 to = p.world - eye;
        const float distance = to.Magnitude();
        if (distance > reach || distance < 1e-3f) continue;
        const float alignment = Vector3::Dot(to / distance, forward);
        if (alignment <= best || content::IsWashed(p)) continue;
        if (!content::CanSprayFrom(eye, p, reach)) {
            outOfReach_[i] = true;
            continue;
        }
        best = alignment;
        target_ = i;
    }
    return target_.has_value();
}

bool LevelBot::PlanWalk(game::GameController& controller, float reach) {
    if (!area_) area_ = content::WalkableArea::ForCurrentLevel(controller);
    if (!area_) return false;
    badGoal_.resize(static_cast<size_t>(area_->CellCount()), false);
    std::vector<size_t> left;
    for (size_t i = 0; i < points_.size(); ++i)
        if (!content::IsWashed(points_[i])) left.push_back(i);
    if (left.empty()) return false;
    std::vector<size_t> sample;
    const size_t every = std::max<size_t>(1, left.size() / kPlanSamples);
    for (size_t i = 0; i < left.size(); i += every) sample.push_back(left[i]);

    const Vector3 body = controller.fpsPlayer->GetTransform().Position();
    const int here = area_->NearestReached(body);
    if (here < 0) return false;
    const std::vector<int> steps = area_->StepsFrom(here);
    int bestCell = -1;
    float bestScore = 0;
    size_t bestSeen = 0;
    Vector3 lookAt;
    // Every other cell is plenty on open ground; a nook only one cell wide is tried when
    // nothing else sees what is left.
    for (int stride = kPlanCellStride; stride >= 1 && bestCell < 0; --stride)
        for (int cell = 0; cell < area_->CellCount(); ++cell) {
            if (area_->Column(cell) % stride || area_->Row(cell) % stride) continue;
            if (steps[static_cast<size_t>(cell)] < 0 || badGoal_[static_cast<size_t>(cell)])
                continue;
            if (Flat(area_->Feet(cell) - area_->Feet(here)) < kNotHereMetres) continue;
            const Vector3 from = area_->Eye(cell);
            size_t seen = 0;
            float view = 0;
            Vector3 first;
            for (size_t i : sample) {
                const content::WashablePoint& p = points_[i];
                if (!content::CanSprayFrom(from, p, reach)) continue;
                if (seen++ == 0) first = p.world;
                // A spot that sees the dirt squarely from a step or two back is how a player
                // would stand; one pressed against a wall or looking along it counts for less.
                const Vector3 to = p.world - from;
                const float distance = to.Magnitude();
                view += std::max(kGrazing, std::fabs(Vector3::Dot(to / distance, p.normal))) *
                        std::clamp(distance / kComfortableMetres, kGrazing, 1.0f);
            }
            const float score =
                view - kStepCost * static_cast<float>(steps[static_cast<size_t>(cell)]);
            if (seen > 0 && (bestCell < 0 || score > bestScore)) {
                bestCell = cell, bestScore = score, bestSeen = seen, lookAt = first;
            }
        }
    if (bestCell < 0) return false;
    std::vector<Vector3> path = area_->Path(here, bestCell);
    if (path.empty()) return false;
    engine::Log::Info(engine::Str("autoplay: level ", level_, ", walking ", path.size() - 1,
                                  " steps to see ", bestSeen, " of ", sample.size(),
                                  " dirty spots left"));
    walk_ = Walk{.path = std::move(path), .next = 1, .goalCell = bestCell, .lookAt = lookAt};
    return true;
}

bool LevelBot::WalkFrame(const game::GameController& controller) {
    Walk& w = *walk_;
    const engine::Transform& body = controller.fpsPlayer->GetTransform();
    const Vector3 at = body.Position();
    const float toGoal = Flat(w.path.back() - at);
    if (toGoal < kArrivedWithin) {
        Move({});
        walk_.reset();
        return false;
    }
    if (toGoal < w.closest - 0.05f) {
        w.closest = toGoal;
        w.framesWithoutProgress = 0;
    } else if (++w.framesWithoutProgress > kStuckFrames) {
        engine::Log::Info(engine::Str("autoplay: level ", level_,
                                      ", stuck on the way; trying "
                                      "another spot"));
        badGoal_[static_cast<size_t>(w.goalCell)] = true;
        Move({});
        walk_.reset();
        return false;
    }
    while (w.next + 1 < w.path.size() && Flat(w.path[w.next] - at) < kWaypointReach) ++w.next;
    Vector3 d = w.path[w.next] - at;
    d.y = 0;
    d = d.Normalized();
    // The walk moves the body along its own axes, and its heading follows the view.
    Vector3 right = body.Right(), forward = body.Forward();
    right.y = forward.y = 0;
    const float pace = std::clamp(toGoal / 1.5f, 0.25f, 1.0f);  // slows down to stop on the spot
    Move(Vector2{Vector3::Dot(d, right.Normalized()), Vector3::Dot(d, forward.Normalized())} *
         pace);
    return true;
}

void LevelBot::Aim(game::SmoothMouseLook& look, Vector3 eye, Vector3 at) {
    // The look turns by yaw and pitch relative to its start orientation.
    const Vector3 d = look.originalRotation.Inverse() * (at - eye);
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
    finger_ += Vector2{moveX + (jitter_ ? 0.01f : -0.01f), moveY};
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

void LevelBot::Frame(game::GameController& controller) {
    Report(controller);
    if (!controller.currentLevelMeta || !controller.mainCamera || !controller.fpsPlayer)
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
    if (!begun_) Begin(controller);

    const engine::Transform& cam = controller.mainCamera->GetTransform();
    const Vector3 eye = cam.Position();
    const Vector3 forward = cam.Forward();
    const float reach = controller.washMaxDistance;

    if (walk_) {
        Fire(false);
        Aim(*look, eye, walk_->lookAt);
        if (!WalkFrame(controller)) {
            // A new spot: what was out of reach may not be any more.
            std::fill(outOfReach_.begin(), outOfReach_.end(), false);
            settleFrames_ = kSettleFrames;
        }
        return;
    }
    if (settleFrames_ > 0) {
        --settleFrames_;
        return;
    }
    if (target_) {
        const size_t t = *target_;
        const bool done = content::IsWashed(points_[t]);
        const bool onIt = errorDegrees_ < kFireWithin;
        if (!done && ((onIt && ++framesOnTarget_ > kPatienceFrames) ||
                      (!onIt && ++framesAiming_ > kAimFrames))) {
            outOfReach_[t] = true;
            target_.reset();
        } else if (done) {
            target_.reset();
        }
    }
    if (!target_ && !PickTarget(eye, forward, reach)) {
        Fire(false);
        if (replanIn_ <= 0) {
            if (PlanWalk(controller, reach)) return;
            if (!saidStuck_)
                engine::Log::Info(engine::Str("autoplay: level ", level_,
                                              ", no spot it can walk to reaches the dirt left; "
                                              "spraying on where it looks"));
            saidStuck_ = true;
            replanIn_ = kReplanFrames;  // the plan is dear: not every frame
        }
        --replanIn_;
        // Keep spraying where we look and hope the counters agree soon; clearing the marks
        // lets edge points be tried again.
        std::fill(outOfReach_.begin(), outOfReach_.end(), false);
        Fire(true);
        return;
    }
    const Vector3 at = points_[*target_].world;
    Aim(*look, eye, at);
    const Vector3 want = (at - eye).Normalized();
    errorDegrees_ = std::acos(engine::mathf::Clamp(Vector3::Dot(want, forward), -1.0f, 1.0f)) *
                    engine::kRad2Deg;
    Fire(errorDegrees_ < kFireWithin);
}

void LevelBot::Finish() {
    Fire(false);
    Move({});
    if (pressed_) engine::Input::ReleaseTouch(kLookFinger);
    pressed_ = false;
}

void LevelBot::Fire(bool held) {
    // The finger on the fire button: the touch controls' "Fire", and the pointer the
    // screen-centre painter needs before it paints.
    engine::Input::SetButton(game::kFireAction, held);
    if (!fireButton_)
        if (engine::Object* button = engine::World::Get().Find("Fire Button")) fireButton_ = button;
    if (fireButton_)
        engine::Input::SetMousePosition(engine::ui::ScreenRectOf(*fireButton_).Center());
    engine::Input::SetMouseButton(0, held);
}

void LevelBot::Move(Vector2 axes) {
    // The thumb on the joystick: the axes the walk reads.
    engine::Input::SetAxis(game::kMoveXAxis, axes.x);
    engine::Input::SetAxis(game::kMoveYAxis, axes.y);
}

}  // namespace app
