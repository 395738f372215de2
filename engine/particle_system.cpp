/*
 * Runs an emitter as three flags plus a list of particle ages. Play, Stop, Pause and Clear set the
 * flags through ForTree, and the frame update calls Simulate, which ages particles, removes
 * expired ones and then adds new ones. A stopped system keeps playing until its last particle
 * dies.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/time.h"

namespace engine {

template <typename Fn>
void ParticleSystem::ForTree(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : GetObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // Resuming keeps the time, the debt and the emitting flag as they were.
        if (p.paused_) {
            p.paused_ = false;
            return;
        }
        // Playing a system that is already emitting doesn't rewind it.
        if (!p.emitting_) p.time_ = 0, p.emitDebt_ = 0;
        p.playing_ = p.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& p) {
        p.emitting_ = false;
        p.paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.ages_.clear();
        p.playing_ = !p.ages_.empty();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        p.ages_.clear();
        if (!p.emitting_) p.playing_ = false;
    });
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negated test so that NaN is rejected too.
    if (!playing_ || paused_ || !(seconds > 0)) return;
    for (float& a : ages_) a += seconds;
    std::erase_if(ages_, [this](float a) { return a >= startLifetime; });
    if (emitting_) {
        float emitTime = seconds;
        if (!looping && time_ + seconds >= duration) {
            // Only the part of the step before the end emits: at time 4.9 of 5, a 0.3 step emits
            // for 0.1.
            emitTime = std::max(0.0f, duration - time_);
            emitting_ = false;
        }
        time_ = looping && duration > 0 ? std::fmod(time_ + seconds, duration) : time_ + seconds;
        // Never more owed than could be born, so the count below stays a small integer.
        emitDebt_ = std::min(emitDebt_ + std::max(0.0f, emissionRate) * emitTime,
                             static_cast<float>(std::max(0, maxParticles)) + 1.0f);
        const int room = std::max(0, maxParticles - static_cast<int>(ages_.size()));
        const int born = std::min(room, static_cast<int>(emitDebt_));
        // The fraction carries over, but whole particles without room are dropped: a debt of 3.4
        // with room for 1 adds 1 and leaves 0.4.
        emitDebt_ -= static_cast<float>(static_cast<int>(emitDebt_));
        ages_.insert(ages_.end(), static_cast<size_t>(born), 0.0f);
    }
    if (!emitting_ && ages_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    // This system only, so descendants with playOnAwake off aren't started by their parent.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::OnUpdate() {
    Simulate(Time::deltaTime());
}

}  // namespace engine
