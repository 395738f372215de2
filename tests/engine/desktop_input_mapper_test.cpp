/*
 * Feeds key, button and movement events to an InputMapper and checks the frame that TakeFrame
 * builds from them. Events gather between two calls, and the drag distance and the back press are
 * used up by the call that reports them, so the order of events and TakeFrame calls matters. Each
 * test makes its own mapper and shares no state with the others.
 */
#include "engine/desktop/input_mapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::desktop {
namespace {

struct KeyCase {
    std::string name;
    std::vector<Key> held;
    float moveX, moveY;
};

class DesktopKeys : public ::testing::TestWithParam<KeyCase> {};

// The axes are whole numbers, so exact comparison is fine. A diagonal is (1, 1), not scaled to
// length 1, and W with Up gives 1, not 2.
TEST_P(DesktopKeys, MoveTheJoystick) {
    InputMapper m;
    for (Key k : GetParam().held) m.KeyChanged(k, true);
    const MappedInput in = m.TakeFrame();
    EXPECT_EQ(in.moveX, GetParam().moveX);
    EXPECT_EQ(in.moveY, GetParam().moveY);
    EXPECT_FALSE(in.fire);
}

// The name of each row becomes part of the gtest name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopKeys,
    ::testing::Values(KeyCase{"none", {}, 0, 0}, KeyCase{"forward", {Key::W}, 0, 1},
                      KeyCase{"backArrow", {Key::Down}, 0, -1},
                      KeyCase{"strafeLeft", {Key::A}, -1, 0},
                      KeyCase{"diagonal", {Key::Up, Key::D}, 1, 1},
                      KeyCase{"oppositeCancel", {Key::A, Key::D}, 0, 0},
                      KeyCase{"letterAndArrowSameWay", {Key::W, Key::Up}, 0, 1},
                      KeyCase{"otherKeys", {Key::Other, Key::Escape}, 0, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return p.param.name; });

TEST(DesktopMouse, DraggingWithEitherButtonTurnsUpIsPositive) {
    InputMapper m;
    m.MouseMoved(50, 50);  // no button: just pointing
    // The 50 pixels are dropped, not saved for later: the drag below reads 10, not 60.
    EXPECT_EQ(m.TakeFrame().mouseX, 0);

    m.MouseButtonChanged(1, true);  // right drag: turns, never fires
    m.MouseMoved(4, -3);
    m.MouseMoved(6, 1);
    // Moves within a frame add up: 4 + 6 = 10 across, and -3 + 1 = -2 down the window, which is 2
    // on the axis.
    MappedInput in = m.TakeFrame();
    EXPECT_EQ(in.mouseX, 10);
    EXPECT_EQ(in.mouseY, 2);  // the window's y grows downwards, the axis up
    EXPECT_FALSE(in.fire);
    EXPECT_TRUE(in.looking);

    // The drag distance is per frame: holding still reads zero.
    in = m.TakeFrame();
    EXPECT_EQ(in.mouseX, 0);
    EXPECT_EQ(in.mouseY, 0);

    // The right button goes up first, so the shot below can only come from the left one.
    m.MouseButtonChanged(1, false);
    m.MouseButtonChanged(0, true);  // left drag: turns and fires
    m.MouseMoved(-2, 0);
    in = m.TakeFrame();
    EXPECT_EQ(in.mouseX, -2);
    EXPECT_TRUE(in.fire);
}

TEST(DesktopMouse, LookScaleConvertsPixels) {
    InputMapper m;
    m.lookScale = 0.5f;
    m.MouseButtonChanged(0, true);
    m.MouseMoved(8, 0);
    EXPECT_EQ(m.TakeFrame().mouseX, 4);
}

TEST(DesktopMouse, APressOnTheUiNeitherFiresNorTurns) {
    InputMapper m;
    // The flag is given at the press and decides for the moves that follow, which carry no such
    // flag themselves.
    m.MouseButtonChanged(0, true, /*overUi=*/true);
    m.MouseMoved(30, 0);
    MappedInput in = m.TakeFrame();
    EXPECT_FALSE(in.fire);
    EXPECT_FALSE(in.looking);
    EXPECT_EQ(in.mouseX, 0);
    // Space still fires while the mouse is busy with a slider.
    m.KeyChanged(Key::Space, true);
    EXPECT_TRUE(m.TakeFrame().fire);
}

TEST(DesktopMouse, LosingFocusReleasesEverything) {
    InputMapper m;
    m.KeyChanged(Key::W, true);
    m.KeyChanged(Key::Space, true);
    m.MouseButtonChanged(0, true);
    m.MouseMoved(5, 5);
    // Besides the held keys and button, this must drop the 5 pixels already gathered, or the next
    // frame would still turn.
    m.ReleaseAll();
    const MappedInput in = m.TakeFrame();
    EXPECT_FALSE(in.fire);
    EXPECT_EQ(in.moveY, 0);
    EXPECT_EQ(in.mouseX, 0);
}

TEST(DesktopKeysBack, EscapeCountsOncePerPress) {
    InputMapper m;
    m.KeyChanged(Key::Escape, true);
    m.KeyChanged(Key::Escape, true);  // held, as a second down without an up
    EXPECT_TRUE(m.TakeFrame().back);
    // Escape is still down here, but the press was already reported by the call before.
    EXPECT_FALSE(m.TakeFrame().back);
    m.KeyChanged(Key::Escape, false);
    m.KeyChanged(Key::Escape, true);
    EXPECT_TRUE(m.TakeFrame().back);
}

}  // namespace
}  // namespace engine::desktop
