// Game time: scaled and unscaled time and delta, smoothed delta, the time scale and the
// frame count. Read anywhere on the main thread through the static accessors.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    float deltaTime = 0;  // scaled delta of this frame
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;  // exponential average of the scaled delta
    float timeScale = 1;
    int64_t frameCount = 0;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall never jumps the game further

    // Starts a new frame that lasted `realDelta` seconds.
    void Advance(float realDelta);
};

class Time {
  public:
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    static int64_t frameCount();
};

}  // namespace engine
