// Physics queries over the active colliders: ray casts and sphere overlaps, filtered by
// layer masks. Queries read the colliders' current transforms; nothing is simulated.
#pragma once

#include <limits>
#include <vector>

#include "engine/collider.h"
#include "engine/math.h"

namespace engine {

// Objects on this layer are skipped by the default ray casts.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kAllLayers = ~0;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

// True when the layer (0..31) is in the mask; layers outside that range are in no mask.
inline bool LayerInMask(int layer, int mask) {
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1u;
}

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Closest hit along the ray within maxDistance, over colliders whose object's layer is
    // in layerMask. Triggers are hit too unless hitTriggers is false.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers, bool hitTriggers = true);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);
    // Colliders touching the sphere (surface or inside a solid shape), in enabling order.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                int layerMask = kAllLayers);
    static bool CheckSphere(Vector3 center, float radius, int layerMask = kAllLayers);
};

}  // namespace engine
