/*
 * Collects reset callbacks under a mutex and runs them in order of registration.
 */
#include "engine/statics.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> v;
    return v;
}
}  // namespace

void Statics::OnReset(std::function<void()> reset) {
    std::lock_guard lock(Mutex());
    Resets().push_back(std::move(reset));
}

void Statics::ResetAll() {
    std::vector<std::function<void()>> copy;
    {
        std::lock_guard lock(Mutex());
        // Running a copy after unlocking lets a callback call OnReset without deadlock; its
        // addition waits for the next ResetAll.
        copy = Resets();
    }
    for (auto& r : copy) r();
}

}  // namespace engine
