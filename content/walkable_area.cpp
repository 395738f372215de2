#include "content/walkable_area.h"

#include <cmath>
#include <deque>
#include <limits>

#include "engine/character_controller.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/transform.h"
#include "game/gameplay/camera_follow.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"

namespace content {

using engine::Vector3;

namespace {

constexpr float kMaxCells = 40000;

// Where the ground is under a point: the first thing a ray straight down from above the
// body's head meets. False over nothing at all.
bool GroundUnder(Vector3 above, float depth, float& groundY) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(engine::Ray(above, Vector3::Down()), hit, depth)) return false;
    groundY = hit.point.y;
    return true;
}

// The capsule standing on `feet`, from just above the highest step it climbs to the top of
// its head, touches nothing.
bool CapsuleFits(Vector3 feet, const WalkingBody& body) {
    const float r = body.radius * 0.9f;  // brushing a wall is still standing there
    const float low = body.stepOffset + r + 0.02f, high = body.height - r;
    for (int k = 0; k < 3; ++k) {
        const float y = low + (high - low) * static_cast<float>(k) / 2.0f;
        if (engine::Physics::CheckSphere(feet + Vector3{0, y, 0}, r, body.blockingLayers))
            return false;
    }
    return true;
}

}  // namespace

WalkableArea WalkableArea::Build(const engine::Bounds& extent, const WalkingBody& body,
                                 Vector3 feet, float cell) {
    WalkableArea area;
    area.body_ = body;
    // A vast ground gets coarser cells rather than a grid that takes long to build and walk.
    const float cells = extent.Size().x * extent.Size().z / (cell * cell);
    if (cells > kMaxCells) cell *= std::sqrt(cells / kMaxCells);
    area.columns_ = std::max(1, static_cast<int>(std::ceil(extent.Size().x / cell)));
    area.rows_ = std::max(1, static_cast<int>(std::ceil(extent.Size().z / cell)));
    area.cells_.resize(static_cast<size_t>(area.columns_) * static_cast<size_t>(area.rows_));
    const float rise = body.height + body.stepOffset;
    for (int row = 0; row < area.rows_; ++row)
        for (int column = 0; column < area.columns_; ++column) {
            Cell& c = area.cells_[static_cast<size_t>(row * area.columns_ + column)];
            c.feet = {extent.Min().x + (static_cast<float>(column) + 0.5f) * cell, feet.y,
                      extent.Min().z + (static_cast<float>(row) + 0.5f) * cell};
            // Whatever the body stands on, from just above its head at the start's height
            // down to well below its feet (a ledge it could not climb back is not ground).
            float ground = 0;
            if (!GroundUnder(c.feet + Vector3{0, rise, 0}, rise + 2 * body.height, ground))
                continue;
            c.feet.y = ground;
            c.free = CapsuleFits(c.feet, body);
        }
    // Joined to the start by steps the body can climb.
    const int start = [&] {
        int best = -1;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (int i = 0; i < area.CellCount(); ++i) {
            const float d = (area.cells_[static_cast<size_t>(i)].feet - feet).SqrMagnitude();
            if (area.cells_[static_cast<size_t>(i)].free && d < bestDistance)
                best = i, bestDistance = d;
        }
        return best;
    }();
    if (start < 0) return area;
    for (int i = 0; i < area.CellCount(); ++i) area.cells_[static_cast<size_t>(i)].reached = true;
    const std::vector<int> steps = area.StepsFrom(start);
    for (int i = 0; i < area.CellCount(); ++i)
        area.cells_[static_cast<size_t>(i)].reached = steps[static_cast<size_t>(i)] >= 0;
    return area;
}

std::optional<WalkableArea> WalkableArea::ForCurrentLevel(const game::GameController& controller,
                                                          float cell) {
    game::LevelMeta* meta = controller.currentLevelMeta.Get();
    if (!meta || !meta->startPosAndRot) return std::nullopt;
    WalkingBody body;
    float centreY = 0;
    if (const engine::Object* player = controller.fpsPlayer.Get())
        if (const auto* character = player->GetComponent<engine::CharacterController>()) {
            body.radius = character->radius;
            body.height = character->height;
            body.stepOffset = character->stepOffset;
            body.blockingLayers = character->collisionMask;
            centreY = character->center.y;
        }
    // The camera rides on the body at the follow's offset.
    float eyeAboveBody = body.eyeHeight - body.height * 0.5f;
    if (const engine::Object* camera = controller.mainCameraTransform.Get())
        if (const auto* follow = camera->GetComponent<game::CameraFollow>())
            eyeAboveBody = follow->Offset.y;
    const float feetBelowBody = body.height * 0.5f - centreY;
    body.eyeHeight = eyeAboveBody + feetBelowBody;
    const Vector3 feet =
        meta->startPosAndRot->GetTransform().Position() - Vector3{0, feetBelowBody, 0};
    // The level's colliders, its ground and the walls around it, say where it ends.
    engine::Bounds extent(feet, {});
    for (const engine::Collider* collider :
         meta->GetObject().GetComponentsInChildren<engine::Collider>())
        if (collider->Enabled()) extent.Encapsulate(collider->WorldBounds());
    return Build(extent, body, feet, cell);
}

std::vector<int> WalkableArea::ReachedCells() const {
    std::vector<int> out;
    for (int i = 0; i < CellCount(); ++i)
        if (Reached(i)) out.push_back(i);
    return out;
}

int WalkableArea::NearestReached(Vector3 world) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < CellCount(); ++i) {
        if (!Reached(i)) continue;
        const Vector3 d = Feet(i) - world;
        const float flat = d.x * d.x + d.z * d.z;
        if (flat < bestDistance) best = i, bestDistance = flat;
    }
    return best;
}

std::vector<int> WalkableArea::Neighbours(int cell) const {
    std::vector<int> out;
    const int column = cell % columns_, row = cell / columns_;
    auto open = [&](int c, int r) {
        if (c < 0 || r < 0 || c >= columns_ || r >= rows_) return false;
        const Cell& to = cells_[static_cast<size_t>(r * columns_ + c)];
        return to.free && to.reached &&
               std::fabs(to.feet.y - cells_[static_cast<size_t>(cell)].feet.y) <= body_.stepOffset;
    };
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            if (!dr && !dc) continue;
            if (!open(column + dc, row + dr)) continue;
            // A diagonal step only where both straight steps are open: no corner cutting.
            if (dr && dc && (!open(column + dc, row) || !open(column, row + dr))) continue;
            out.push_back((row + dr) * columns_ + column + dc);
        }
    return out;
}

std::vector<int> WalkableArea::StepsFrom(int from) const {
    std::vector<int> steps(cells_.size(), -1);
    if (from < 0 || from >= CellCount() || !cells_[static_cast<size_t>(from)].free) return steps;
    std::deque<int> queue{from};
    steps[static_cast<size_t>(from)] = 0;
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        for (int next : Neighbours(at))
            if (steps[static_cast<size_t>(next)] < 0) {
                steps[static_cast<size_t>(next)] = steps[static_cast<size_t>(at)] + 1;
                queue.push_back(next);
            }
    }
    return steps;
}

std::vector<Vector3> WalkableArea::Path(int from, int to) const {
    const std::vector<int> steps = StepsFrom(to);  // walk back down the steps toward `to`
    if (from < 0 || from >= CellCount() || steps[static_cast<size_t>(from)] < 0) return {};
    std::vector<Vector3> path{Feet(from)};
    for (int at = from; at != to;) {
        int down = -1;
        for (int next : Neighbours(at))
            if (steps[static_cast<size_t>(next)] == steps[static_cast<size_t>(at)] - 1) down = next;
        if (down < 0) return {};  // a step that only goes one way: no path after all
        at = down;
        path.push_back(Feet(at));
    }
    return path;
}

}  // namespace content
