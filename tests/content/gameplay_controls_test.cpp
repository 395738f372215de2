// The gameplay scene in the player's hands, driven as the window drives it (the desktop's
// input mapper feeding the engine's input before each frame) or by fingers: firing cleans
// at the crosshair whatever fires, a mouse look comes back, the touch controls show only for
// touch, the nozzle keys, the HUD's aim read-outs, and the level's bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/gameplay_scene.h"
#include "content/gameplay_scene_builder.h"
#include "engine/camera.h"
#include "engine/desktop/input_mapper.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/gameplay/controls.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/progress/constants.h"
#include "look/crosshair.h"
#include "paint/change_counter.h"
#include "sdk/consent/simulated_consent.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Vector2;
using engine::Vector3;
using engine::desktop::InputMapper;

class GameplayControlsTest : public testing_support::WorldTest {
  protected:
    // Level 1 of the shipped levels, started; `touch` says whether the device has a touch
    // screen (or the player asked for the touch controls).
    game::GameController& Load(bool touch) {
        engine::Random::InitState(12345);
        Input::SetTouchPresent(touch);
        // A player the consent rules leave alone: no consent form comes up over the level
        // (it would take the finger) when the level's ad manager starts.
        sdk::consent::InstallConsent(std::make_unique<sdk::consent::SimulatedConsent>(
            sdk::consent::SimulatedConsentSettings{.inEea = false}));
        game::Constants::currentLevel = 1;
        LoadScene(content::kGameplaySceneName, content::BuildGameplayScene);
        Step();
        return *game::GameController::Instance();
    }
    // Frames as the window runs them: what the devices did goes in before each step.
    void Frames(int n, float delta = 0) {
        for (int i = 0; i < n; ++i) {
            mapper.rightButtonIsFinger = Input::TouchPresent();
            mapper.FeedFrame(mouse);
            world().Step(delta);
        }
    }
    engine::Object& Named(const std::string& name) {
        engine::Object* o = world().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    Vector2 CentreOf(const std::string& name) {
        return engine::ui::ScreenRectOf(Named(name)).Center();
    }
    paint::ChangeCounter* AimedCounter(const game::GameController& c) {
        return c.hittingObject ? c.hittingObject->GetComponent<paint::ChangeCounter>() : nullptr;
    }

    InputMapper mapper{game::DesktopControls()};
    Vector2 mouse{10, 10};  // pointing at nothing in particular
};

// Holding fire for a second, every way there is to hold it, cleans the same texels at the
// crosshair: the surface ahead at the level's start.
TEST_F(GameplayControlsTest, EveryWayToFireCleansAtTheCrosshairAsAFingerDoes) {
    struct Case {
        const char* name;
        bool touch;
        std::function<void()> hold;
    };
    const Case cases[] = {
        {"a finger on the Fire button", true,
         [this] { Input::SetTouch(3, CentreOf("Fire Button")); }},
        {"Space", false, [this] { mapper.KeyChanged(Key::Space, true); }},
        {"Space with the touch controls", true, [this] { mapper.KeyChanged(Key::Space, true); }},
        {"the left button on the scene", false,
         [this] { mapper.MouseButtonChanged(0, true, false); }},
        {"the left button on the Fire button", true,
         [this] {
             mouse = CentreOf("Fire Button");
             mapper.MouseButtonChanged(0, true, true);
         }},
    };
    int64_t fingerCleaned = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartWorld();
        mapper = InputMapper{game::DesktopControls()};
        mouse = {10, 10};
        game::GameController& controller = Load(c.touch);
        Frames(120);  // the camera settles at eye height
        paint::ChangeCounter* counter = AimedCounter(controller);
        ASSERT_NE(counter, nullptr);
        const int64_t before = counter->Count();
        c.hold();
        // A press through a button reaches the controller a frame after a key's: every way
        // sprays for the same 60 frames from when it does.
        for (int wait = 0; wait < 3 && !controller.isPaintButtonPress; ++wait) Frames(1);
        Frames(59);
        EXPECT_TRUE(controller.isPaintButtonPress);
        const int64_t cleaned = counter->Count() - before;
        EXPECT_GT(cleaned, 100);
        // The same texels with the same rig; the mouse's rig stands the body upright, its
        // eyes a few millimetres above the finger's, so the spray lands a hair apart.
        if (fingerCleaned < 0)
            fingerCleaned = cleaned;
        else if (c.touch)
            EXPECT_EQ(cleaned, fingerCleaned);
        else
            EXPECT_NEAR(static_cast<double>(cleaned), static_cast<double>(fingerCleaned),
                        0.05 * static_cast<double>(fingerCleaned));
    }
}

// With a mouse the view comes back to where it started after a drag and the same drag
// back, whatever the frame rate; a finger's smoothed look stays as it is.
class MouseLookTest : public GameplayControlsTest {
  protected:
    engine::WorldOptions Options() const override { return {.fixedStep = 0}; }
};

TEST_F(MouseLookTest, ADragAndTheSameDragBackReturnTheView) {
    game::GameController& c = Load(false);
    Frames(20, 1.0f / 60);
    const engine::Transform& camera = c.mainCamera->GetTransform();
    const Vector3 start = camera.Forward();
    const float deltas[] = {1.0f / 30, 1.0f / 144, 1.0f / 60, 1.0f / 90};
    for (int button : {1, 0}) {
        SCOPED_TRACE(button == 1 ? "right button" : "left button");
        mapper.MouseButtonChanged(button, true, false);
        for (int i = 0; i < 10; ++i) {
            mapper.MouseMoved(10, i % 3 == 0 ? -4.0f : 0.0f);
            Frames(1, deltas[i % 4]);
        }
        const float turned = Vector3::Angle(start, camera.Forward());
        EXPECT_GT(turned, 100 * content::kMouseLookDegreesPerPixel * 0.9f);  // 100 px
        for (int i = 0; i < 10; ++i) {
            mapper.MouseMoved(-10, i % 3 == 0 ? 4.0f : 0.0f);
            Frames(1, deltas[(i + 1) % 4]);
        }
        mapper.MouseButtonChanged(button, false);
        Frames(5, 1.0f / 60);
        EXPECT_LT(Vector3::Angle(start, camera.Forward()), 0.01f);
        // The body faces where the view does, level.
        const Vector3 heading = c.fpsPlayer->GetTransform().Forward();
        EXPECT_NEAR(heading.y, 0, 1e-4f);
        EXPECT_NEAR(Vector3::Angle(heading, Vector3{start.x, 0, start.z}.Normalized()), 0, 0.01f);
    }
}

TEST_F(GameplayControlsTest, TheTouchControlsShowOnlyForTouchAndTheKeysPickTheNozzles) {
    const char* touchOnly[] = {"Look Area",         "Joystick",           "Fire Button",
                               "Nozzle Button Fan", "Nozzle Button Wide", "Turn Nozzle Button"};
    const char* keysOnly[] = {"Nozzle Key Fan", "Nozzle Key Wide", "Turn Nozzle Key"};
    for (bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "touch screen" : "mouse and keyboard");
        RestartWorld();
        Load(touch);
        for (const char* name : touchOnly) EXPECT_EQ(world().Find(name) != nullptr, touch) << name;
        for (const char* name : keysOnly) EXPECT_EQ(world().Find(name) != nullptr, !touch) << name;
    }

    // Still without touch: 1, 2, 3 pick, R turns the fan only, the legend follows.
    game::GameController& c = *game::GameController::Instance();
    engine::Object& turn = Named("Turn Nozzle Key");
    const struct {
        Key key;
        int nozzle;
        bool turned, turnShown;
    } presses[] = {
        {Key::R, 0, true, true},        {Key::Digit2, 1, false, false},
        {Key::R, 1, false, false},  // the jet does not turn
        {Key::Digit3, 2, false, false}, {Key::Digit1, 0, false, true},
        {Key::R, 0, true, true},        {Key::R, 0, false, true},
    };
    for (const auto& p : presses) {
        // A tap shorter than a frame.
        mapper.KeyChanged(p.key, true);
        mapper.KeyChanged(p.key, false);
        Frames(1);
        EXPECT_EQ(c.currentNozelIndex, p.nozzle);
        EXPECT_EQ(c.isNozelRotated, p.turned);
        EXPECT_EQ(turn.ActiveSelf(), p.turnShown);
        Frames(1);  // held keys do not repeat
        EXPECT_EQ(c.isNozelRotated, p.turned);
    }
    EXPECT_GT(Named("Nozzle Key Fan").GetTransform().LocalScale().x, 1.0f);  // selected
    EXPECT_EQ(Named("Nozzle Key Jet").GetTransform().LocalScale().x, 1.0f);
}

// The crosshair is green on dirt that still counts and grey elsewhere; the line under the
// aimed object's name reads its cleaned share; once the level is done the crosshair goes.
TEST_F(GameplayControlsTest, TheAimReadOutsFollowTheAimedSurface) {
    game::GameController& c = Load(false);
    Frames(30);
    const auto& crosshair = *Named("Crosshair").GetComponent<look::Crosshair>();
    const auto& ring = *Named("Crosshair").GetComponent<engine::ui::Image>();
    paint::ChangeCounter* counter = AimedCounter(c);
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(crosshair.OverDirt());
    EXPECT_EQ(ring.color, crosshair.overDirt);
    EXPECT_EQ(c.hitObjectPercentageText->text, "0% clean");

    mapper.KeyChanged(Key::Space, true);
    Frames(90);
    mapper.KeyChanged(Key::Space, false);
    Frames(1);
    EXPECT_FALSE(crosshair.OverDirt());  // washed where it points
    EXPECT_EQ(ring.color, crosshair.elsewhere);
    const int share = static_cast<int>(counter->Ratio() * 100);
    EXPECT_GT(share, 0);
    EXPECT_EQ(c.hitObjectPercentageText->text, std::to_string(share) + "% clean");
    EXPECT_FLOAT_EQ(c.hitObjectFiller->FillAmount(), static_cast<float>(share) / 100);

    // Up at the lawn beside the patio, which is no washable surface.
    mapper.MouseButtonChanged(1, true);
    mapper.MouseMoved(-300, 0);
    Frames(1);
    mapper.MouseButtonChanged(1, false);
    Frames(1);
    ASSERT_TRUE(c.hittingObject);
    EXPECT_EQ(c.hittingObject->Name(), "Lawn");
    EXPECT_FALSE(crosshair.OverDirt());
    EXPECT_TRUE(c.hitObjectPercentageText->text.empty());

    // The fan's marks show the way its sheet lies; other nozzles have none.
    const auto& marks = *Named("Fan Marks").GetComponent<engine::ui::Image>();
    ASSERT_EQ(c.currentNozelIndex, 0);
    EXPECT_TRUE(marks.IsActiveAndEnabled());
    EXPECT_EQ(marks.sprite->texture, crosshair.uprightMarks);
    c.RotateNozel();
    Frames(1);
    EXPECT_EQ(marks.sprite->texture, crosshair.acrossMarks);
    c.SelectNozel(1);
    Frames(1);
    EXPECT_FALSE(marks.IsActiveAndEnabled());

    c.MakeLevelComplete();
    Frames(1);
    EXPECT_FALSE(ring.IsActiveAndEnabled());
}

// A held key walks at a walking pace, and two keys at once walk no faster; a finger's full
// joystick runs.
TEST_F(GameplayControlsTest, KeysWalkAtAWalkingPaceAndDiagonalsAreNoFaster) {
    const std::vector<std::vector<Key>> presses = {
        {Key::S}, {Key::A}, {Key::S, Key::A}, {Key::Down, Key::Right}};
    for (const auto& keys : presses) {
        SCOPED_TRACE(testing::Message() << keys.size() << " keys, the first " << int(keys[0]));
        RestartWorld();
        mapper = InputMapper{game::DesktopControls()};
        game::GameController& c = Load(false);
        Frames(30);  // standing on the ground
        for (Key key : keys) mapper.KeyChanged(key, true);
        const Vector3 start = c.fpsPlayer->GetTransform().Position();
        Frames(30);
        const Vector3 moved = c.fpsPlayer->GetTransform().Position() - start;
        const float speed = std::hypot(moved.x, moved.z) * 2;  // over half a second
        EXPECT_GE(speed, 4.0f);
        EXPECT_LE(speed, 5.0f);
    }
}

// Walking backwards (or any way) for a long while ends at the edge of the level's ground.
TEST_F(GameplayControlsTest, TheBodyCannotWalkOffTheLevel) {
    for (Key key : {Key::S, Key::A, Key::W, Key::D}) {
        RestartWorld();
        mapper = InputMapper{game::DesktopControls()};
        game::GameController& c = Load(false);
        mapper.KeyChanged(key, true);
        Frames(60 * 6);
        const Vector3 p = c.fpsPlayer->GetTransform().Position();
        SCOPED_TRACE(testing::Message() << "stopped at " << p.x << ", " << p.y << ", " << p.z);
        // Level 1's lawn is 24 x 24 around the origin; the body stands on it.
        EXPECT_LE(std::fabs(p.x), 12.0f);
        EXPECT_LE(std::fabs(p.z), 12.0f);
        EXPECT_GT(p.y, 0.5f);
        EXPECT_GT(std::fabs(p.x) + std::fabs(p.z), 5.0f);  // it did walk (W: up to the wall)
    }
}

}  // namespace
