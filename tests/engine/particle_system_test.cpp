/*
 * Runs particle systems on simulated time and checks when they emit, play and stop. Emitting and
 * playing are separate states: a stopped system goes on playing until its last particle dies,
 * unless it is told to clear. Play and Stop reach child systems unless false is passed.
 */
#include "engine/particle_system.h"

#include <gtest/gtest.h>

#include "engine/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing_support::WorldTest {};

TEST_F(ParticleSystemTest, PlayStopAndParticlesDyingOut) {
    Object* spray = world().CreateObject("spray");
    auto* ps = spray->AddComponent<ParticleSystem>();
    ps->startLifetime = 0.5f;
    ps->emissionRate = 60;
    EXPECT_TRUE(ps->IsEmitting());  // plays on awake
    StepSeconds(0.25f);
    // 60 per second for 0.25 s makes 15, and none has reached its lifetime of 0.5 s. The margin of
    // one covers how the time falls into frames.
    EXPECT_NEAR(ps->ParticleCount(), 15, 1);
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());  // the particles still fly
    // Longer than the 0.5 s lifetime, so even the youngest particle is gone.
    StepSeconds(0.6f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsStopped());
    ps->Play();
    EXPECT_TRUE(ps->IsEmitting());
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, ChildrenFollowAndOneShotsEndByThemselves) {
    Object* parent = world().CreateObject("impact");
    auto* p = parent->AddComponent<ParticleSystem>();
    Object* child = world().CreateObject("sparks", parent);
    auto* c = child->AddComponent<ParticleSystem>();
    c->playOnAwake = false;
    // Brings parent and child to the same stopped, empty state, whatever they began on their own
    // when added.
    p->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(c->IsPlaying());
    p->Play();
    EXPECT_TRUE(c->IsEmitting());
    // Without children: the parent stops and the child must go on emitting.
    p->Stop(false);
    EXPECT_TRUE(c->IsEmitting());

    // A one-shot emits for 0.2 s and its last particle lives 0.1 s more, so it is over by 0.3 s,
    // inside the 0.5 s stepped below.
    c->looping = false;
    c->duration = 0.2f;
    c->startLifetime = 0.1f;
    // Ends the run begun as the parent's child, so that the next Play starts a fresh one with the
    // new settings.
    c->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    c->Play(false);
    StepSeconds(0.5f);
    EXPECT_FALSE(c->IsEmitting());
    EXPECT_FALSE(c->IsPlaying());

    // Deactivating the object stops and clears it; activating plays it again.
    parent->SetActive(false);
    EXPECT_FALSE(p->IsPlaying());
    parent->SetActive(true);
    EXPECT_TRUE(p->IsEmitting());
}

}  // namespace
}  // namespace engine
