/*
 * Keeps the enabled environments in a shared list, newest last. Current searches from the end, so
 * disabling the newest gives the scene back to the one enabled before it.
 */
#include "engine/environment.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/statics.h"

namespace engine {

namespace {

// Enabled environments, oldest first: the last one is the scene's.
std::vector<Environment*>& Registry() {
    static std::vector<Environment*> list;
    static const StaticReset staticsReset([] { Registry().clear(); });
    return list;
}

void Forget(Environment* e) {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), e), list.end());
}

}  // namespace

// A zero, tiny or non-finite vector gives straight down; (0, -2, 0) becomes (0, -1, 0).
Vector3 EnvironmentSettings::SunDirection() const {
    const Vector3 d = sunDirection;
    const float length = d.Magnitude();
    if (!std::isfinite(length) || length < 1e-6f) return Vector3::Down();
    return d / length;
}

Environment::~Environment() {
    if (registered_) Forget(this);
}

void Environment::OnEnable() {
    // Removed first, so enabling again moves the entry to the end and leaves no duplicate.
    Forget(this);
    Registry().push_back(this);
    registered_ = true;
}

void Environment::OnDisable() {
    Forget(this);
    registered_ = false;
}

const Environment* Environment::Current() {
    const auto& list = Registry();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->IsAlive() && (*it)->IsActiveAndEnabled()) return *it;
    return nullptr;
}

}  // namespace engine
