/*
 * Steps the frame clock and answers the static time queries from the current world's state, or
 * from an idle state when there is no world.
 */
#include "engine/time.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {

void TimeState::Advance(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    unscaledDeltaTime = realDelta;
    unscaledTime += realDelta;
    // The cap applies to the scaled clock alone: with the default maximum of 1/3 and a scale of
    // 0.5, a 2 second stall adds 2 to unscaledTime but about 0.167 to time.
    deltaTime = std::min(realDelta, maximumDeltaTime) * timeScale;
    time += deltaTime;
    // The first frame seeds the average; later frames blend in a fifth of the new delta.
    smoothDeltaTime =
        frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
    ++frameCount;
}

namespace {
TimeState& State() {
    static TimeState idle;  // read when no world exists
    World* world = World::Current();
    return world ? world->GetTime() : idle;
}
}  // namespace

float Time::time() {
    return static_cast<float>(State().time);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
    return State().smoothDeltaTime;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A NaN scale fails the comparison too and becomes 0.
    State().timeScale = scale > 0 ? scale : 0.0f;
}
int64_t Time::frameCount() {
    return State().frameCount;
}

}  // namespace engine
