/*
 * Links sequences to the current world: logs exceptions that escape them, and answers whether one
 * is running and what the time is. With no world, nothing runs and the clocks read zero.
 */
#include "engine/sequence.h"

#include <exception>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrown only to learn its type; both handlers swallow it, so it never reaches whoever
        // resumed the sequence.
        throw;
    } catch (const std::exception& e) {
        Log::Error(Str("engine: a sequence ended by an exception: ", e.what()));
    } catch (...) {
        Log::Error("engine: a sequence ended by an unknown exception");
    }
}

bool SequenceHandle::IsRunning() const {
    World* world = World::Current();
    return id != 0 && world && world->IsSequenceRunning(id);
}

namespace detail {
double ScaledNow() {
    return World::Current() ? World::Current()->GetTime().time : 0.0;
}
double UnscaledNow() {
    return World::Current() ? World::Current()->GetTime().unscaledTime : 0.0;
}
int64_t FrameNow() {
    return World::Current() ? World::Current()->GetTime().frameCount : 0;
}
}  // namespace detail

}  // namespace engine
