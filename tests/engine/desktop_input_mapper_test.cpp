// The desktop's mapper knows no control of its own: it holds what the map it is given binds,
// writes only what changes, and keeps the phone's back key on Escape. (The game's own keys
// are tested with the game's table, in tests/game/gameplay.)
#include "engine/desktop/input_mapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/input_map.h"

namespace engine::desktop {
namespace {

class DesktopMapper : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// A control the engine has never heard of is one line of the map, and reaches the game's
// input by its name as its keys and buttons change.
TEST_F(DesktopMapper, HoldsWhateverTheMapBinds) {
    InputMapper m(InputMap()
                      .Button("Jump", {Key::J, Key::Space})
                      .Button("Grab", {Key::G}, {kMiddleMouseButton})
                      .Axis("Lean", {Key::E}, {Key::Q}));
    struct Step {
        const char* what;
        std::vector<Key> down, up;
        std::vector<int> buttonsDown;
        bool jump, grab;
        float lean;
    };
    const Step steps[] = {
        {"nothing", {}, {}, {}, false, false, 0},
        {"J", {Key::J}, {}, {}, true, false, 0},
        {"Space too, then J up", {Key::Space}, {Key::J}, {}, true, false, 0},
        {"Space up", {}, {Key::Space}, {}, false, false, 0},
        {"the middle button", {}, {}, {kMiddleMouseButton}, false, true, 0},
        {"E", {Key::E}, {}, {}, false, true, 1},
        {"Q with E", {Key::Q}, {}, {}, false, true, 0},
        {"E up", {}, {Key::E}, {}, false, true, -1},
        {"keys nothing binds", {Key::Other, Key::Z, Key::Keypad5}, {}, {}, false, true, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (Key k : s.down) m.KeyChanged(k, true);
        for (Key k : s.up) m.KeyChanged(k, false);
        for (int b : s.buttonsDown) m.MouseButtonChanged(b, true);
        EXPECT_EQ(Input::GetButton("Jump"), s.jump);
        EXPECT_EQ(Input::GetButton("Grab"), s.grab);
        EXPECT_EQ(Input::GetAxis("Lean"), s.lean);
        EXPECT_EQ(m.Value("Lean"), s.lean);
        EXPECT_EQ(m.Value("Jump"), s.jump ? 1.0f : 0.0f);
    }
    EXPECT_EQ(m.Value("Fire"), 0);  // not in the map: nothing holds it
    EXPECT_FALSE(Input::GetButton("Fire"));
}

// The mapper writes an action only when its devices change it: what a finger on the touch
// controls holds stays held.
TEST_F(DesktopMapper, LeavesWhatAFingerHoldsAlone) {
    InputMapper m(InputMap().Button("Jump", {Key::J}).Axis("Walk", {Key::W}, {Key::S}));
    Input::SetButton("Jump", true);  // a finger on the on-screen button
    Input::SetAxis("Walk", 0.5f);    // a thumb on the joystick
    m.KeyChanged(Key::Other, true);
    m.MouseButtonChanged(kLeftMouseButton, true);
    m.MouseButtonChanged(kLeftMouseButton, false);
    m.FeedFrame({10, 10});
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_EQ(Input::GetAxis("Walk"), 0.5f);
}

// A key tapped within one frame still reaches the frame as a press.
TEST_F(DesktopMapper, ATapShorterThanAFrameIsAPress) {
    InputMapper m(InputMap().Button("Pick", {Key::Digit1, Key::Keypad1}));
    for (Key k : {Key::Digit1, Key::Keypad1}) {
        SCOPED_TRACE(KeyName(k));
        m.KeyChanged(k, true);
        m.KeyChanged(k, false);
        EXPECT_TRUE(Input::GetButtonDown("Pick"));
        Input::Reset();
    }
}

// A name given again replaces its bindings; the hints read the first key.
TEST(InputMapTest, ANameGivenAgainReplacesItsBindingsAndHintsReadTheFirstKey) {
    const InputMap map = InputMap()
                             .Button("Pick", {Key::Digit1})
                             .Axis("Walk", {Key::W, Key::Up}, {Key::S})
                             .Button("Pick", {Key::Keypad1, Key::P});
    ASSERT_EQ(map.Actions().size(), 2u);
    EXPECT_EQ(map.Actions()[0].keys, (std::vector<Key>{Key::Keypad1, Key::P}));
    const struct {
        const char* action;
        std::string_view hint;
    } hints[] = {{"Pick", "Keypad 1"}, {"Walk", "W"}, {"Missing", "?"}};
    for (const auto& h : hints) EXPECT_EQ(KeyName(map.FirstKey(h.action)), h.hint) << h.action;
    const struct {
        Key key;
        std::string_view name;
    } names[] = {{Key::A, "A"},
                 {Key::Z, "Z"},
                 {Key::Digit0, "0"},
                 {Key::Digit9, "9"},
                 {Key::Keypad9, "Keypad 9"},
                 {Key::Space, "Space"},
                 {Key::Escape, "Escape"},
                 {Key::Backspace, "Backspace"}};
    for (const auto& n : names) EXPECT_EQ(KeyName(n.key), n.name);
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
