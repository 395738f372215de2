/*
 * Drives small state machines through world steps and checks which state they end in. Parameters
 * are set first, a step lets the animator weigh its transitions, and the state is read afterwards.
 * Triggers and bools differ in what a taken transition does to them: a trigger is used up, while a
 * bool keeps its value until it is set again.
 */
#include "engine/animator.h"

#include <gtest/gtest.h>

#include "engine/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class AnimatorTest : public testing_support::WorldTest {
  protected:
    Animator* Crosshair() {
        Animator* a = world().CreateObject("crosshair")->AddComponent<Animator>();
        a->AddState("Normal");
        a->AddState("Rotate");
        // An empty source name lets the transition start from whichever state is current. Normal,
        // the state added first, is where the animator begins.
        a->AddTransition({"", "Rotate", {{"Rotate", AnimatorConditionMode::If, 0}}});
        a->AddTransition({"", "Normal", {{"Normal", AnimatorConditionMode::If, 0}}});
        return a;
    }
};

TEST_F(AnimatorTest, TriggersMoveTheStateAndAreConsumed) {
    Animator* a = Crosshair();
    EXPECT_EQ(a->CurrentState(), "Normal");
    const struct {
        std::vector<std::string> reset, set;
        const char* state;
    } frames[] = {
        {{"Normal", "Rotate"}, {"Rotate"}, "Rotate"},
        {{"Normal", "Rotate"}, {"Normal"}, "Normal"},
        {{"Normal", "Rotate"}, {}, "Normal"},
        {{}, {"Normal"}, "Normal"},  // already there: the trigger waits
    };
    for (const auto& f : frames) {
        // Resets go before sets, as in the first row, where Rotate is in both lists: the other way
        // round the fresh trigger would be wiped and the state would stay Normal.
        for (const auto& r : f.reset) a->ResetTrigger(r);
        for (const auto& s : f.set) a->SetTrigger(s);
        Step();
        EXPECT_EQ(a->CurrentState(), f.state);
    }
    EXPECT_TRUE(a->IsTriggerSet("Normal"));
    EXPECT_FALSE(a->IsTriggerSet("Rotate"));
}

TEST_F(AnimatorTest, BoolsAndNumbersHoldTheirValues) {
    Animator* a = world().CreateObject("gun")->AddComponent<Animator>();
    a->AddState("On");
    a->AddState("Off");
    // Both conditions must hold together, so the state turns Off only with GunOff true and GunOn
    // false.
    a->AddTransition(
        {"On",
         "Off",
         {{"GunOff", AnimatorConditionMode::If, 0}, {"GunOn", AnimatorConditionMode::IfNot, 0}}});
    a->AddTransition({"Off", "On", {{"GunOn", AnimatorConditionMode::If, 0}}});
    a->SetBool("GunOff", true);
    a->SetBool("GunOn", false);
    Step();
    EXPECT_EQ(a->CurrentState(), "Off");
    EXPECT_TRUE(a->GetBool("GunOff"));  // bools are not consumed
    a->SetBool("GunOff", false);
    a->SetBool("GunOn", true);
    Step();
    EXPECT_EQ(a->CurrentState(), "On");
    a->SetFloat("Speed", 2.5f);
    a->SetInteger("Count", 3);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(a->GetInteger("Count"), 3);
    // Reading an unknown bool gives false and must not create it, which the HasParameter check
    // right after the read confirms.
    EXPECT_FALSE(a->GetBool("Unknown"));
    EXPECT_FALSE(a->HasParameter("Unknown"));
}

}  // namespace
}  // namespace engine
