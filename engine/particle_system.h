// Particle effects: an emitter that plays, stops and clears, counting the particles it has
// alive. The renderer draws them; game code switches them on and off.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
  public:
    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;     // starts when enabled
    float startLifetime = 5.0f;  // seconds each particle lives
    float emissionRate = 10.0f;  // particles per second while emitting
    int maxParticles = 1000;

    // How the renderer draws them: droplets flying out along the object's forward axis,
    // spread evenly over their life (the engine keeps only how many are alive).
    float range = 4.0f;        // metres a droplet flies over its life
    float spread = 0.12f;      // sideways drift per metre travelled
    float fall = 0.0f;         // metres it has dropped (world down) by the end of its life
    float startSize = 0.015f;  // half its width when born, metres
    float endSize = 0.065f;    // and when it dies
    Color color{0.85f, 0.93f, 1.0f, 0.55f};  // fading to clear over its life

    // withChildren also drives the particle systems on the object's descendants.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    // Playing: emitting, or stopped with particles still alive.
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsEmitting() const { return emitting_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsStopped() const { return !playing_ && !paused_; }
    int ParticleCount() const { return static_cast<int>(ages_.size()); }
    float PlaybackTime() const { return time_; }
    // Advances the effect by seconds (the frame loop does it with the scaled delta).
    void Simulate(float seconds);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    template <typename Fn>
    void ForTree(bool withChildren, Fn&& fn);

    bool playing_ = false, emitting_ = false, paused_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    std::vector<float> ages_;
};

}  // namespace engine
