/*
 * Sets buttons, axes and touches through the static Input class, steps the world, and checks what
 * game code would read in that frame. Values set between two steps turn into held states, edges
 * and touch phases for the next frame, so most tests set first, then Step, then read. The state is
 * shared by the whole process, which is why a reset is tested too. PlayerInput's choice of control
 * scheme is checked apart from that, without a world.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include "engine/player_input.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class InputTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        Input::Attach(world());
    }
};

// The state is set again every frame, so the third row also proves that repeating true gives no
// second down edge.
TEST_F(InputTest, ButtonEdgesLastOneFrame) {
    // Per frame: the state set before the frame, then held / down / up as read in it.
    const struct {
        bool set;
        bool held, down, up;
    } frames[] = {
        {false, false, false, false}, {true, true, true, false},    {true, true, false, false},
        {false, false, false, true},  {false, false, false, false},
    };
    for (const auto& f : frames) {
        Input::SetButton("Fire", f.set);
        Input::SetMouseButton(0, f.set);
        Step();
        EXPECT_EQ(Input::GetButton("Fire"), f.held);
        EXPECT_EQ(Input::GetButtonDown("Fire"), f.down);
        EXPECT_EQ(Input::GetButtonUp("Fire"), f.up);
        EXPECT_EQ(Input::GetMouseButton(0), f.held);
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
    }
}

// The button is up again when the frame starts, so comparing held states frame by frame would miss
// the tap. Both edges have to be recorded when the button is set, and both show in the same frame.
TEST_F(InputTest, ATapBetweenTwoFramesIsStillSeen) {
    Input::SetButton("Fire", true);
    Input::SetButton("Fire", false);
    Step();
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_TRUE(Input::GetButtonDown("Fire"));
    EXPECT_TRUE(Input::GetButtonUp("Fire"));
}

// Axes need no Step: a value can be read as soon as it is set. Names and buttons that were never
// set read as 0 or false.
TEST_F(InputTest, AxesAndUnknownNames) {
    Input::SetAxis("Mouse X", 2.5f);
    Input::SetAxis("Joystick Move Y", -1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Joystick Move Y"), -1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    Input::SetMouseButton(9, true);  // ignored
}

// SetTouch and ReleaseTouch take a finger id, GetTouch an index into the current touches, so
// finger 1 is found at index 0.
TEST_F(InputTest, ScriptedTouchesGoThroughTheirPhases) {
    Input::SetTouch(1, {10, 10});
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::SetTouch(1, {15, 10});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From x 10 to 15 is a delta of 5, which lasts for that one frame.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 0}));
    Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
    Input::ReleaseTouch(1);
    Step();
    // A released touch stays listed for one frame so that its end can be read, and is gone in the
    // next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, StateIsResetBetweenWorlds) {
    Input::SetAxis("Mouse X", 1);
    Input::SetButton("Fire", true);
    // No Step follows, so the reset itself must clear the values.
    Statics::ResetAll();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_FALSE(Input::GetButton("Fire"));
}

TEST(PlayerInput, AutoSwitchingStopsWhenTheFlagIsSet) {
    PlayerInput p;
    EXPECT_EQ(p.CurrentControlScheme(), "Touch");
    EXPECT_TRUE(p.OnDeviceUsed("Gamepad"));
    EXPECT_EQ(p.CurrentControlScheme(), "Gamepad");
    p.neverAutoSwitchControlSchemes = true;
    // The result tells whether the scheme changed. The flag blocks only this automatic path; the
    // explicit switch below still works.
    EXPECT_FALSE(p.OnDeviceUsed("Keyboard&Mouse"));
    EXPECT_EQ(p.CurrentControlScheme(), "Gamepad");
    p.SwitchCurrentControlScheme("Touch");
    EXPECT_EQ(p.CurrentControlScheme(), "Touch");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Without the hook the first read of a frame latches it; a second hook changes nothing.
class InputWithoutHookTest : public testing_support::WorldTest {};

TEST_F(InputWithoutHookTest, EdgesStillLastOneFrameAndDoubleHooksDoNotEatThem) {
    // The first pass runs unhooked, the second adds two hooks to the same world. If the second
    // hook latched again within a frame, it would clear the down edge before the test reads it.
    // Each pass ends with the button released, so the next one starts with a real press.
    for (int hooks : {0, 2}) {
        for (int i = 0; i < hooks; ++i) Input::Attach(world());
        Input::SetButton("Fire", true);
        Step();
        EXPECT_TRUE(Input::GetButtonDown("Fire")) << hooks;
        EXPECT_TRUE(Input::GetButtonDown("Fire")) << hooks;  // same frame, same answer
        Step();
        EXPECT_FALSE(Input::GetButtonDown("Fire")) << hooks;
        Input::SetButton("Fire", false);
        Step();
        EXPECT_TRUE(Input::GetButtonUp("Fire")) << hooks;
    }
}

}  // namespace
}  // namespace engine
