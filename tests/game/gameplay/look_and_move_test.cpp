// The first-person controls: the smoothed look's clamp, wrap, inversion, drag freeze and
// time-scale rules, and the body's joystick walk with gravity.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/character_controller.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/player_input.h"
#include "engine/time.h"
#include "engine/ui/pointer_events.h"
#include "engine/world.h"
#include "game/gameplay/camera_follow.h"
#include "game/gameplay/drag_handeler.h"
#include "game/gameplay/input_control.h"
#include "game/gameplay/mobile_disable_auto_switch_controls.h"
#include "game/gameplay/mouse_look.h"
#include "game/gameplay/player_movement.h"
#include "game/gameplay/smooth_mouse_look.h"
#include "tests/support/world_fixture.h"

using engine::Input;
using engine::Object;
using engine::Vector2;
using engine::Vector3;
using game::SmoothMouseLook;

namespace {

// Feeds axis and pointer values to the first-person controls and checks the angles, speeds and
// positions that come out frame by frame. The look tests put a SmoothMouseLook on a camera and
// have it turn a separate body; the move tests drive a body through its character controller with
// joystick axes. The last group covers the plainer look and the following camera. Axis values stay
// set until a test changes them, so every further Step applies the same input again.
class LookTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        body = world().CreateObject("Body");
        camera = world().CreateObject("Camera");
        look = camera->AddComponent<SmoothMouseLook>();
        // The look turns this body as well as its own camera, so the tests can compare the two.
        look->playerBody = body;
    }
    // Axis values that turn the view by these many degrees in one frame (sensitivity 4,
    // time scale 1; the look divides the axes by 10).
    static void Turn(float yawDegrees, float pitchDegrees) {
        // The inverse of what the look computes: for 90 degrees the axis is 90 * 10 / 4 = 225, and
        // the look makes 225 / 10 * 4 = 90 of it.
        Input::SetAxis("Mouse X", yawDegrees * 10 / 4);
        Input::SetAxis("Mouse Y", pitchDegrees * 10 / 4);
    }
    Object* body = nullptr;
    Object* camera = nullptr;
    SmoothMouseLook* look = nullptr;
};

TEST(ClampAngleTest, KeepsTheSignedRemainderThenClamps) {
    struct Case {
        float angle, min, max, expected;
    } cases[] = {
        {370, -360, 360, 10},  {-370, -360, 360, -10}, {720, -360, 360, 0},
        {359, -360, 360, 359}, {100, -85, 85, 85},     {-100, -85, 85, -85},
        {445, -85, 85, 85},    {-445, -85, 85, -85},   {30, -85, 85, 30},
    };
    // The remainder keeps its sign and comes before the clamp: 370 becomes 10 and -370 becomes
    // -10, while 445 becomes 85 and just fits the limit. 100 has no full turn to lose and is cut
    // to 85.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

TEST_F(LookTest, PitchStopsAtTheLimitAndYawWrapsPastAFullTurn) {
    Turn(100, 60);
    Step(4);  // yaw 100, 200, 300, 400 -> 40; pitch 60, then 85 from the second frame on
    EXPECT_FLOAT_EQ(look->rotationX, 40);
    EXPECT_FLOAT_EQ(look->rotationY, 85);
    // 85 - 400 = -315, which is less than a full turn and so is clamped to -85. Wrapping it to the
    // equal angle of 45 first would leave the view looking the wrong way.
    Turn(0, -400);
    Step();
    EXPECT_FLOAT_EQ(look->rotationY, -85);
}

TEST_F(LookTest, InvertedLookReversesOnlyThePitch) {
    look->invertVerticalLook = true;
    Turn(20, 10);
    Step();
    EXPECT_FLOAT_EQ(look->rotationX, 20);
    EXPECT_FLOAT_EQ(look->rotationY, -10);
    // The reported yaw change keeps its sign too; the inversion touches the vertical axis alone.
    EXPECT_FLOAT_EQ(look->horizontalDelta, 20);
}

TEST_F(LookTest, HorizontalDeltaIsTheSignedYawChange) {
    Turn(-30, 0);
    Step();
    EXPECT_FLOAT_EQ(look->horizontalDelta, -30);
}

TEST_F(LookTest, ARestingFingerFreezesTheViewMidTurnAndMovingResumes) {
    StepSeconds(0.2f);  // past the first 0.1 s, in which the view turns without easing
    Turn(90, 0);
    Step();
    // The drawn angle, which lags behind: rotationX already holds the full 90 while the camera is
    // still on its way.
    const float yawAfterOneFrame = camera->GetTransform().EulerAngles().y;
    EXPECT_GT(yawAfterOneFrame, 1.0f);
    EXPECT_LT(yawAfterOneFrame, 89.0f);  // eased, not there yet

    // Clears the axes, so any later turning can come only from the rest of the eased turn.
    Turn(0, 0);
    look->setPointer({5, 5});
    look->setPointer({5, 5});  // the same delta twice: the finger rests
    EXPECT_TRUE(look->isDragStopped);
    const float rotationXBefore = look->rotationX;
    // Ten frames would carry the easing on visibly if the freeze did not hold it.
    Step(10);
    EXPECT_FLOAT_EQ(camera->GetTransform().EulerAngles().y, yawAfterOneFrame);
    EXPECT_FLOAT_EQ(look->rotationX, rotationXBefore);

    look->setPointer({6, 5});
    EXPECT_FALSE(look->isDragStopped);
    // The axes are still zero, so this one second completes the old turn to 90 rather than adding
    // a new one.
    Step(60);
    EXPECT_NEAR(camera->GetTransform().EulerAngles().y, 90, 0.5f);
}

TEST_F(LookTest, DragValuesWithinTheVectorToleranceCountAsResting) {
    look->setPointer({1, 1});
    // After the division by 10 the two values differ by 0.000001, and that squared is 1e-12.
    look->setPointer({1.00001f, 1});  // /10 -> a squared difference far below 1e-10
    EXPECT_TRUE(look->isDragStopped);
    EXPECT_EQ(look->UIVector, engine::Vector2(0.100001f, 0.1f));
}

TEST_F(LookTest, AtTimeScaleZeroInputIsIgnoredButTheBodyFollowsTheYaw) {
    // Lets the look take its start orientation before time stops.
    Step();
    engine::Time::SetTimeScale(0);
    Turn(45, 20);
    // Turned from outside, as the look itself takes no input now; the body must still pick up this
    // yaw.
    camera->GetTransform().SetEulerAngles({0, 30, 0});
    Step(3);
    EXPECT_FLOAT_EQ(look->rotationX, 0);
    EXPECT_FLOAT_EQ(look->rotationY, 0);
    EXPECT_NEAR(camera->GetTransform().EulerAngles().y, 30, 1e-3f);
    EXPECT_NEAR(body->GetTransform().EulerAngles().y, 30, 1e-3f);
    engine::Time::SetTimeScale(1);
}

TEST_F(LookTest, TheBodyKeepsItsOwnPitchAndRoll) {
    body->GetTransform().SetEulerAngles({0, 0, 0});
    // The pitch of 15 is there to show that it stays with the camera and does not tilt the body.
    Turn(25, 15);
    Step();
    const Vector3 e = body->GetTransform().EulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    EXPECT_NEAR(e.y, camera->GetTransform().EulerAngles().y, 1e-3f);
}

TEST_F(LookTest, TheDragAreaFeedsTheLiveFingerMovementAndZeroWithoutAFinger) {
    auto* drag = world().CreateObject("Look Area")->AddComponent<game::DragHandeler>();
    drag->MouseLook = look;
    // The test keeps the event alive and changes it later, since the drag area goes on reading the
    // same object while the finger is down.
    auto finger = std::make_shared<engine::ui::PointerEventData>();
    finger->delta = {30, -10};
    drag->OnPointerDown(*finger);
    Step();
    EXPECT_TRUE(drag->isTraking);
    // The drag of 30, -10 arrives divided by 10.
    EXPECT_EQ(look->UIVector, engine::Vector2(3, -1));
    EXPECT_FALSE(look->isDragStopped);
    Step();  // the finger rests: the same delta again
    EXPECT_TRUE(look->isDragStopped);
    finger->delta = {31, -10};  // read live, without a new event
    Step();
    EXPECT_FALSE(look->isDragStopped);
    // Lifting the finger sends zero. The first zero still differs from the last drag, so the look
    // counts as resting only from the second frame on, when the same zero comes again.
    drag->OnPointerUp(*finger);
    Step();
    EXPECT_FALSE(drag->isTraking);
    EXPECT_EQ(look->UIVector, engine::Vector2(0, 0));
    Step();
    EXPECT_TRUE(look->isDragStopped);
}

TEST_F(LookTest, TheStartOrientationIsThePoseAtTheFirstFrameWithoutRoll) {
    // The roll of 15 is expected to be dropped, while pitch and yaw are kept as they are.
    camera->GetTransform().SetEulerAngles({20, 70, 15});
    Step();
    const Vector3 e = (look->originalRotation).EulerAngles();
    EXPECT_NEAR(e.x, 20, 1e-3f);
    EXPECT_NEAR(e.y, 70, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
}

TEST_F(LookTest, AutomaticSchemeSwitchingIsOffFromTheFirstFrame) {
    Object* player = world().CreateObject("Player");
    auto* input = player->AddComponent<engine::PlayerInput>();
    player->AddComponent<game::MobileDisableAutoSwitchControls>()->playerInput = input;
    // Adding the component changes nothing yet; the switch happens in the first frame.
    EXPECT_FALSE(input->neverAutoSwitchControlSchemes);
    Step();
    EXPECT_TRUE(input->neverAutoSwitchControlSchemes);
    // With the setting on, using another device must not change the control scheme.
    EXPECT_FALSE(input->OnDeviceUsed("Gamepad"));
}

class MoveTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        body = world().CreateObject("Body");
        // High enough that the body starts in the air: the feet are one unit below it, at a height
        // of 4.
        body->GetTransform().SetPosition({0, 5, 0});
        feet = world().CreateObject("Feet", body);
        feet->GetTransform().SetLocalPosition({0, -1, 0});
        auto* character = body->AddComponent<engine::CharacterController>();
        input = body->AddComponent<game::InputControl>();
        movement = body->AddComponent<game::PlayerMovement>();
        movement->controller = character;
        movement->inputControl = input;
        // The ground is looked for at the feet, not at the body's centre.
        movement->groundCheck = feet;
    }
    Object* body = nullptr;
    Object* feet = nullptr;
    game::InputControl* input = nullptr;
    game::PlayerMovement* movement = nullptr;
};

TEST_F(MoveTest, JoystickValuesAreClampedAndADiagonalIsNoFasterThanStraightOn) {
    struct Case {
        Vector2 stick;
        float x, z;   // the clamped input the movement keeps
        float speed;  // metres a second over the ground
    };
    // Each axis is clamped to 1 by itself, then the length of the pair is limited. So 1, 1 keeps
    // both values but walks at 12, not at 12 * 1.41 = 17, while a stick at 0.6 is not scaled up
    // and gives 7.2.
    const Case cases[] = {{{5, -3}, 1, -1, 12},
                          {{1, 1}, 1, 1, 12},
                          {{0, 1}, 0, 1, 12},
                          {{0.6f, 0.0f}, 0.6f, 0, 0.6f * 12}};
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stick.x << ", " << c.stick.y);
        Input::SetAxis("Joystick Move X", c.stick.x);
        Input::SetAxis("Joystick Move Y", c.stick.y);
        // Taken anew for each case, as the body walks on from where the last one left it.
        const Vector3 before = body->GetTransform().Position();
        Step();
        EXPECT_FLOAT_EQ(movement->x, c.x);
        EXPECT_FLOAT_EQ(movement->z, c.z);
        const Vector3 moved = body->GetTransform().Position() - before;
        // Height is left out because the body is falling meanwhile. At full speed one frame covers
        // 12 / 60 = 0.2.
        EXPECT_NEAR(std::hypot(moved.x, moved.z), c.speed * dt, 1e-4f);
        // Along the asked direction.
        EXPECT_NEAR(std::atan2(moved.x, moved.z), std::atan2(c.x, c.z), 1e-3f);
    }
}

TEST_F(MoveTest, AtTimeScaleZeroTheJoystickDoesNotMoveTheBody) {
    engine::Time::SetTimeScale(0);
    Input::SetAxis("Joystick Move Y", 1);
    const Vector3 before = body->GetTransform().Position();
    Step(10);
    // The whole position is compared, so this covers the fall as well as the walk.
    EXPECT_EQ(body->GetTransform().Position(), before);
    engine::Time::SetTimeScale(1);
}

TEST_F(MoveTest, InTheAirTheFallSpeedGrows) {
    Step(3);
    EXPECT_FALSE(movement->isGrounded);
    // Three frames of gravity: -9.81 * 3 / 60 is about -0.49.
    EXPECT_NEAR(movement->velocity.y, -9.81f * 3 / 60, 1e-4f);
}

TEST_F(MoveTest, OnTheGroundTheFallSpeedIsResetToMinusTwoEveryFrame) {
    Object* ground = world().CreateObject("Ground");
    ground->AddComponent<engine::BoxCollider>(Vector3{20, 1, 20});
    // The box is 1 high and centred at -0.5, so its top lies at 0, just where the feet are when
    // the body stands at 1.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    body->GetTransform().SetPosition({0, 1.0f, 0});  // feet on the ground
    // A fast fall left over from before, which the first frame on the ground has to discard.
    movement->velocity.y = -30;
    for (int i = 0; i < 30; ++i) {
        Step();
        ASSERT_TRUE(movement->isGrounded) << "frame " << i;
        // The reset comes first and one frame of gravity is added after it: -2 - 0.1635 = -2.1635.
        // The value is the same in all 30 frames, so nothing builds up while standing.
        EXPECT_NEAR(movement->velocity.y, -2 - 9.81f / 60, 1e-4f) << "frame " << i;
    }
}

class PlainLookTest : public testing_support::WorldTest {};

TEST_F(PlainLookTest, PitchClampsAndTheBodyTurnsAboutItsUpAxis) {
    Object* body = world().CreateObject("Body");
    Object* cam = world().CreateObject("Camera", body);
    auto* input = body->AddComponent<game::InputControl>();
    auto* look = cam->AddComponent<game::MouseLook>();
    look->inputControl = input;
    look->playerBody = body;
    Step();
    // The speeds are per second at 100 degrees a unit: 6 * 100 / 60 = 10 and 0.6 * 100 / 60 = 1.
    input->LookInput({6, 0.6f});  // 10 and 1 degrees per frame at 1/60 s
    Step();
    EXPECT_NEAR(look->xRotation, 1, 1e-4f);
    EXPECT_NEAR(body->GetTransform().EulerAngles().y, 10, 1e-3f);
    // This asks for -1000 degrees in one frame, so the pitch of 1 goes far past the limit and is
    // held at -90.
    input->LookInput({0, -600});
    Step();
    EXPECT_FLOAT_EQ(look->xRotation, -90);
}

TEST_F(PlainLookTest, CameraFollowEasesTowardTheTargetWithItsOffset) {
    Object* target = world().CreateObject("Target");
    Object* cam = world().CreateObject("Camera");
    auto* follow = cam->AddComponent<game::CameraFollow>();
    follow->Target = target;
    follow->camTransform = cam;
    follow->Offset = {0, 1, 0};
    target->GetTransform().SetPosition({10, 0, 0});
    Step();
    // After one frame the camera must have set off without having arrived, which rules out both a
    // jump and standing still.
    const float x = cam->GetTransform().Position().x;
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 10);
    // Long enough to settle at the target plus the offset, that is at x 10 and y 1.
    StepSeconds(5);
    EXPECT_NEAR(cam->GetTransform().Position().x, 10, 1e-2f);
    EXPECT_NEAR(cam->GetTransform().Position().y, 1, 1e-2f);
}

TEST_F(PlainLookTest, CameraFollowCarriesItsSpeedAsOneVector) {
    // Level with the target on y but still falling: one spring on the whole position keeps
    // the fall for now instead of stopping that axis on its own.
    Object* target = world().CreateObject("Target");
    Object* cam = world().CreateObject("Camera");
    auto* follow = cam->AddComponent<game::CameraFollow>();
    follow->Target = target;
    follow->camTransform = cam;
    target->GetTransform().SetPosition({10, 0, 0});
    // Set by hand to stand for a fall in progress. A spring for each axis on its own would see no
    // distance left on y and could stop there at once.
    follow->velocity = {0, -5, 0};
    Step();
    EXPECT_LT(cam->GetTransform().Position().y, 0);
    EXPECT_LT(follow->velocity.y, 0);
}

}  // namespace
