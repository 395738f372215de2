/*
 * Marks the spots a brush touches with wet patches that fade as they dry, reusing the objects in
 * patches rather than creating new ones. Wet places or refreshes one patch and zeroes its age;
 * OnLateUpdate then ages the patches, turns age into material alpha through Wetness and hides the
 * dry ones. ages_ runs parallel to patches and restarts as all dry when the sizes differ.
 */
#include "content/wet_sheen.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/time.h"
#include "game/gameplay/game_controller.h"
#include "paint/paint_sphere.h"

namespace content {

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
    engine::Object* newest = patches[newest_].Get();
    // Spraying in place would otherwise use up the pool. With half 0.2 by 0.1 and spacing 0.5, a
    // hit under 0.1 from the newest patch only refreshes it.
    if (any_ && newest && ages_[newest_] < drySeconds &&
        (newest->GetTransform().Position() - at).Magnitude() <
            spacing * 2 * std::min(half.x, half.y)) {
        ages_[newest_] = 0;  // still on the same spot
        return;
    }
    // The driest patch goes.
    newest_ = static_cast<size_t>(std::max_element(ages_.begin(), ages_.end()) - ages_.begin());
    any_ = true;
    // Reset before the null check: OnLateUpdate does not age a missing patch, so its slot stays at
    // 0 and later picks prefer patches that have aged.
    ages_[newest_] = 0;
    engine::Object* patch = patches[newest_].Get();
    if (!patch) return;
    auto& t = patch->GetTransform();
    t.SetPosition(at);
    t.SetRotation(engine::Quaternion::LookRotation(-n, c->mainCamera->GetTransform().Up()));
    t.SetLocalScale({2 * half.x, 2 * half.y, 1});
}

float WetSheen::Wetness(size_t i) const {
    if (i >= ages_.size() || !(drySeconds > 0)) return 0;
    // Half dry gives left 0.5 and 0.5 * 1.5 = 0.75 of wetness.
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
        // Capped at drySeconds, so fully dry patches tie and Wet takes the first of them.
        ages_[i] = std::min(ages_[i] + std::max(dt, 0.0f), drySeconds);
        const float wet = Wetness(i);
        if (wet <= 0) {
            if (patch->ActiveSelf()) patch->SetActive(false);
            continue;
        }
        // Wet only positions a patch; it becomes visible here.
        if (!patch->ActiveSelf()) patch->SetActive(true);
        if (auto* renderer = patch->GetComponent<engine::MeshRenderer>())
            renderer->GetMaterial().color.a = wet;
    }
}

}  // namespace content
