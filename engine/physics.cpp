/*
 * Answers ray and sphere queries by walking the whole list of active colliders, so the cost grows
 * with their number. Takes filters out dead, disabled or masked colliders before any shape test,
 * and the shapes themselves do the exact geometry.
 */
#include "engine/physics.h"

#include <algorithm>

#include "engine/object.h"

namespace engine {

namespace {

bool Takes(const Collider& c, int layerMask) {
    return c.IsAlive() && c.GetObject().IsAlive() && c.IsActiveAndEnabled() &&
           LayerInMask(c.GetObject().Layer(), layerMask);
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers) {
    bool found = false;
    // Shrinks with each accepted hit, so later colliders are only searched up to the nearest one
    // so far. At equal distance the later collider wins.
    float best = maxDistance;
    RaycastHit h;
    for (Collider* c : Collider::Active()) {
        if (!Takes(*c, layerMask) || (!hitTriggers && c->isTrigger)) continue;
        if (c->Raycast(ray, h, best) && h.distance <= best) {
            best = h.distance;
            // Copied only on success, so the caller's hit stays untouched when nothing is found.
            hit = h;
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    RaycastHit h;
    for (Collider* c : Collider::Active())
        if (Takes(*c, layerMask) && c->Raycast(ray, h, maxDistance)) hits.push_back(h);
    // Stable, so hits at equal distance keep the order of the active list.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    std::vector<Collider*> out;
    const Bounds query(center, Vector3::One() * (2.0f * radius));
    for (Collider* c : Collider::Active()) {
        if (!Takes(*c, layerMask)) continue;
        // Cheap box test first; a box corner can overlap where the sphere doesn't, so the closest
        // point decides.
        if (!c->WorldBounds().Intersects(query)) continue;
        if ((c->ClosestPoint(center) - center).SqrMagnitude() <= radius * radius) out.push_back(c);
    }
    return out;
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask) {
    return !OverlapSphere(center, radius, layerMask).empty();
}

}  // namespace engine
