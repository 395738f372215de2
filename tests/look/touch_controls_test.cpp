// The on-screen controls write the input the game reads: the fire button holds "Fire", the
// joystick gives its offset unclamped, and a drag on the look area becomes the look axes.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "look/touch_controls.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::Input;
using engine::Vector2;

// Sets up an event system and a canvas for the widgets. A touch set through Input takes effect in
// the next Step, so each test alternates the two and reads buttons and axes only after stepping.
class TouchControlsTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        world().CreateObject("Event System")->AddComponent<engine::ui::EventSystem>();
        canvas = world().CreateObject("Canvas");
        auto* c = canvas->AddComponent<engine::ui::Canvas>();
        // With a constant pixel size, widget sizes and touch positions share one unit, so the
        // numbers in the tests can be compared directly.
        c->scaleMode = engine::ui::ScaleMode::ConstantPixelSize;
        canvas->AddComponent<engine::ui::RectTransform>();
    }
    // A widget of 200 x 200 pixels at the lower-left corner (centre at 100, 100).
    engine::Object* Widget(const std::string& name) {
        engine::Object* o = world().CreateObject(name, canvas);
        auto* rect = o->AddComponent<engine::ui::RectTransform>();
        // With both anchors at one point the size comes from sizeDelta alone, and the zero pivot
        // puts the lower-left corner there: the widget covers 0 to 200 on both axes.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0, 0};
        rect->sizeDelta = {200, 200};
        o->AddComponent<engine::ui::Image>();
        return o;
    }
    engine::Object* canvas = nullptr;
};

TEST_F(TouchControlsTest, TheFireButtonIsHeldWhileTheFingerIsDown) {
    Widget("Fire")->AddComponent<look::VirtualButton>();
    Input::SetTouch(1, {100, 100});
    Step();
    EXPECT_TRUE(Input::GetButton("Fire"));
    // A small move with the finger still down must not count as a release.
    Input::SetTouch(1, {105, 100});
    Step();
    EXPECT_TRUE(Input::GetButton("Fire"));
    Input::ReleaseTouch(1);
    Step();
    EXPECT_FALSE(Input::GetButton("Fire"));
}

TEST_F(TouchControlsTest, TheJoystickGivesItsOffsetInRadiiWithoutClamping) {
    Widget("Stick")->AddComponent<look::VirtualJoystick>()->radius = 50;
    // Pressing at the exact centre makes the offset the same whether it is counted from the centre
    // or from the press.
    Input::SetTouch(1, {100, 100});
    Step();
    // The offset (150, 25) divided by the radius of 50 gives (3, 0.5). The finger is now at x =
    // 250, outside the 200-pixel widget, and the stick still follows it.
    Input::SetTouch(1, {100 + 150, 100 + 25});
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Joystick Move X"), 3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Joystick Move Y"), 0.5f);
    Input::ReleaseTouch(1);
    Step();
    // Letting go returns the axis to zero; otherwise the last offset would keep acting as input.
    EXPECT_FLOAT_EQ(Input::GetAxis("Joystick Move X"), 0);
}

TEST_F(TouchControlsTest, ADragOnTheLookAreaBecomesTheLookAxes) {
    Widget("Look")->AddComponent<look::LookAxes>();
    // The first touch only sets the starting point, as a drag needs two positions.
    Input::SetTouch(1, {100, 100});
    Step();
    Input::SetTouch(1, {112, 95});
    Step();
    // The axes carry the movement in pixels since the previous frame, unscaled: 112 - 100 = 12 and
    // 95 - 100 = -5, negative for downwards.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 12);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -5);
    Input::ReleaseTouch(1);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0);
}

}  // namespace
