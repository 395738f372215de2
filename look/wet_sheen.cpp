#include "look/wet_sheen.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "game/gameplay/game_controller.h"
#include "paint/paint_sphere.h"

namespace look {

namespace {

// How far the surface reaches out from `at` along `way`, as a share of `reach` (whole, or
// shorter steps; 0 when not even the shortest): a flat patch on a curved or small surface, or
// at its edge, must not stand out into the air past it.
float RoomToward(engine::Vector3 at, engine::Vector3 normal, engine::Vector3 way, float reach) {
    constexpr float kProbe = 0.25f, kOffPlane = 0.04f;
    for (float share : {1.0f, 0.6f, 0.35f, 0.15f}) {
        const engine::Vector3 p = at + way * (reach * share);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast({p + normal * kProbe, -normal}, hit, 2 * kProbe) &&
            std::fabs(engine::Vector3::Dot(hit.point - at, normal)) <= kOffPlane)
            return share;
    }
    return 0;
}

}  // namespace

void WetSheen::Wet(engine::Vector3 point, engine::Vector3 normal) {
    const game::GameController* c = controller.Get();
    if (!c || !c->mainCamera || !c->paintObject || patches.empty()) return;
    if (ages_.size() != patches.size()) ages_.assign(patches.size(), drySeconds);
    // The brush's footprint, turned as the painter turns it: facing out of the surface, its
    // up the camera's.
    const paint::PaintSphere& brush = *c->paintObject;
    const engine::Vector3 half = brush.scale * brush.radius * spread;
    const engine::Vector3 n = normal.Normalized();
    const engine::Vector3 at = point + n * lift;
    if (any_ && ages_[newest_] < drySeconds &&
        (lastSpot_ - at).Magnitude() < spacing * 2 * std::min(half.x, half.y)) {
        ages_[newest_] = 0;  // still on the same spot
        return;
    }
    const engine::Quaternion rotation =
        engine::Quaternion::LookRotation(-n, c->mainCamera->GetTransform().Up());
    // The footprint, cut back on each side to where the surface goes on.
    const engine::Vector3 x = rotation * engine::Vector3::Right();
    const engine::Vector3 y = rotation * engine::Vector3::Up();
    const float right = RoomToward(point, n, x, half.x), left = RoomToward(point, n, -x, half.x);
    const float up = RoomToward(point, n, y, half.y), down = RoomToward(point, n, -y, half.y);
    if (right + left < 0.3f || up + down < 0.3f) return;  // no room: the water only runs off
    // The driest patch goes.
    newest_ = static_cast<size_t>(std::max_element(ages_.begin(), ages_.end()) - ages_.begin());
    any_ = true;
    lastSpot_ = at;
    ages_[newest_] = 0;
    engine::Object* patch = patches[newest_].Get();
    if (!patch) return;
    auto& t = patch->GetTransform();
    t.SetPosition(at + x * ((right - left) * 0.5f * half.x) + y * ((up - down) * 0.5f * half.y));
    t.SetRotation(rotation);
    t.SetLocalScale({(right + left) * half.x, (up + down) * half.y, 1});
}

float WetSheen::Wetness(size_t i) const {
    if (i >= ages_.size() || !(drySeconds > 0)) return 0;
    const float left = std::clamp(1 - ages_[i] / drySeconds, 0.0f, 1.0f);
    // Dries slowly at first, then the last of it goes quickly.
    return wetness * left * (2 - left);
}

size_t WetSheen::Showing() const {
    size_t n = 0;
    for (size_t i = 0; i < ages_.size(); ++i) n += Wetness(i) > 0;
    return n;
}

void WetSheen::OnLateUpdate() {
    if (ages_.size() != patches.size()) ages_.assign(patches.size(), drySeconds);
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < patches.size(); ++i) {
        engine::Object* patch = patches[i].Get();
        if (!patch) continue;
        ages_[i] = std::min(ages_[i] + std::max(dt, 0.0f), drySeconds);
        const float wet = Wetness(i);
        if (wet <= 0) {
            if (patch->ActiveSelf()) patch->SetActive(false);
            continue;
        }
        if (!patch->ActiveSelf()) patch->SetActive(true);
        if (auto* renderer = patch->GetComponent<engine::MeshRenderer>())
            renderer->GetMaterial().color.a = wet;
    }
}

}  // namespace look
