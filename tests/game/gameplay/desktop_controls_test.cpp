// The game's desktop controls through the desktop's mapper: WASD or the arrow keys are the
// joystick, the left button or Space is "Fire", dragging with either mouse button turns the
// view ("Mouse X" / "Mouse Y"), and the nozzle keys and their hints come from the same table.
#include "game/gameplay/controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/desktop/input_mapper.h"
#include "engine/input.h"

namespace game {
namespace {

using engine::Key;
using engine::desktop::InputMapper;
using engine::desktop::MappedInput;

class DesktopControlsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Input::Reset(); }
    void TearDown() override { engine::Input::Reset(); }

    InputMapper m{DesktopControls()};
    bool Fire() const { return m.Value(kFireAction) != 0; }
};

struct KeyCase {
    std::string name;
    std::vector<Key> held;
    float moveX, moveY;
};

class DesktopKeys : public DesktopControlsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DesktopKeys, MoveTheJoystick) {
    for (Key k : GetParam().held) m.KeyChanged(k, true);
    m.TakeFrame();
    EXPECT_EQ(m.Value(kMoveXAxis), GetParam().moveX);
    EXPECT_EQ(m.Value(kMoveYAxis), GetParam().moveY);
    EXPECT_EQ(engine::Input::GetAxis(kMoveXAxis), GetParam().moveX);
    EXPECT_EQ(engine::Input::GetAxis(kMoveYAxis), GetParam().moveY);
    EXPECT_FALSE(Fire());
}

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

TEST_F(DesktopControlsTest, DraggingWithEitherButtonTurnsUpIsPositive) {
    m.MouseMoved(50, 50);  // no button: just pointing
    EXPECT_EQ(m.TakeFrame().dragX, 0);

    m.MouseButtonChanged(1, true);  // right drag: turns, never fires
    m.MouseMoved(4, -3);
    m.MouseMoved(6, 1);
    MappedInput in = m.TakeFrame();
    EXPECT_EQ(in.dragX, 10);
    EXPECT_EQ(in.dragY, 2);  // the window's y grows downwards, the axis up
    EXPECT_FALSE(Fire());
    EXPECT_TRUE(in.dragging);

    // The drag distance is per frame: holding still reads zero.
    in = m.TakeFrame();
    EXPECT_EQ(in.dragX, 0);
    EXPECT_EQ(in.dragY, 0);

    m.MouseButtonChanged(1, false);
    m.MouseButtonChanged(0, true);  // left drag: turns and fires
    m.MouseMoved(-2, 0);
    in = m.TakeFrame();
    EXPECT_EQ(in.dragX, -2);
    EXPECT_TRUE(Fire());

    // The drag reaches the look axes the game reads.
    m.MouseMoved(3, -5);
    m.FeedFrame({});
    EXPECT_EQ(engine::Input::GetAxis(kLookXAxis), 3);
    EXPECT_EQ(engine::Input::GetAxis(kLookYAxis), 5);
    EXPECT_TRUE(engine::Input::GetButton(kFireAction));
}

TEST_F(DesktopControlsTest, LookScaleConvertsPixels) {
    m.lookScale = 0.5f;
    m.MouseButtonChanged(0, true);
    m.MouseMoved(8, 0);
    EXPECT_EQ(m.TakeFrame().dragX, 4);
}

TEST_F(DesktopControlsTest, APressOnTheUiNeitherFiresNorTurns) {
    m.MouseButtonChanged(0, true, /*overUi=*/true);
    m.MouseMoved(30, 0);
    MappedInput in = m.TakeFrame();
    EXPECT_FALSE(Fire());
    EXPECT_FALSE(in.dragging);
    EXPECT_EQ(in.dragX, 0);
    // Space still fires while the mouse is busy with a slider.
    m.KeyChanged(Key::Space, true);
    m.TakeFrame();
    EXPECT_TRUE(Fire());
}

TEST_F(DesktopControlsTest, LosingFocusReleasesEverything) {
    m.KeyChanged(Key::W, true);
    m.KeyChanged(Key::Space, true);
    m.MouseButtonChanged(0, true);
    m.MouseMoved(5, 5);
    m.ReleaseAll();
    const MappedInput in = m.TakeFrame();
    EXPECT_FALSE(Fire());
    EXPECT_EQ(m.Value(kMoveYAxis), 0);
    EXPECT_EQ(in.dragX, 0);
    EXPECT_FALSE(engine::Input::GetButton(kFireAction));
    EXPECT_EQ(engine::Input::GetAxis(kMoveYAxis), 0);
}

// 1, 2, 3 (on the row or the keypad) hold the nozzle actions and R the turn, which the
// legend's hints name.
TEST_F(DesktopControlsTest, TheNozzleKeysHoldTheNozzleActionsTheHintsName) {
    const struct {
        std::vector<Key> keys;
        std::string_view action;
        std::string_view hint;
    } rows[] = {
        {{Key::Digit1, Key::Keypad1}, kNozzleActions[0], "1"},
        {{Key::Digit2, Key::Keypad2}, kNozzleActions[1], "2"},
        {{Key::Digit3, Key::Keypad3}, kNozzleActions[2], "3"},
        {{Key::R}, kTurnNozzleAction, "R"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.action));
        EXPECT_EQ(engine::KeyName(DesktopControls().FirstKey(row.action)), row.hint);
        for (Key k : row.keys) {
            m.KeyChanged(k, true);
            EXPECT_TRUE(engine::Input::GetButton(row.action));
            m.KeyChanged(k, false);
            EXPECT_FALSE(engine::Input::GetButton(row.action));
        }
    }
    EXPECT_NE(DesktopControlsHelp().find("1/2/3 pick a nozzle and R turns it"), std::string::npos)
        << DesktopControlsHelp();
}

}  // namespace
}  // namespace game
