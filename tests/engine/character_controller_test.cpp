#include "engine/character_controller.h"

#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/mesh_builders.h"
#include "engine/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class CharacterControllerTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Floor: top surface at y = 0.
        Object* floor = world().CreateObject("floor");
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>(Vector3{100, 1, 100});
        player = world().CreateObject("player");
        controller = player->AddComponent<CharacterController>();
        controller->height = 2;
        controller->radius = 0.5f;
        controller->center = {0, 1, 0};  // feet at the object's position
    }
    Vector3 Position() { return player->GetTransform().Position(); }

    Object* player = nullptr;
    CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, FallsOntoTheFloorAndStaysGrounded) {
    player->GetTransform().SetPosition({0, 3, 0});
    float vy = 0;
    for (int i = 0; i < 120; ++i) {
        vy += -9.81f / 60.0f;
        controller->Move({0, vy / 60.0f, 0});
        if (controller->IsGrounded() && vy < 0) vy = -2;
    }
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Position().y, 0.0f, 0.01f);
    // Walking on flat ground stays grounded and at floor height.
    controller->Move({1, -2 / 60.0f, 0});
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(Position().y, 0.0f, 0.01f);
    // In the air: not grounded.
    player->GetTransform().SetPosition({0, 2, 0});
    controller->Move({0, -0.1f, 0});
    EXPECT_FALSE(controller->IsGrounded());
}

TEST_F(CharacterControllerTest, SlidesAlongAWallInsteadOfGoingThrough) {
    // Wall along Z at x = 2 (its face towards -X).
    Object* wall = world().CreateObject("wall");
    wall->GetTransform().SetPosition({2.5f, 1.5f, 0});
    wall->AddComponent<BoxCollider>(Vector3{1, 3, 20});
    player->GetTransform().SetPosition({1, 0, 0});
    const struct {
        Vector3 motion;
        float expectedZ;
    } cases[] = {
        {{3, 0, 0}, 0},  // straight into it: stops at the wall
        {{3, 0, 3}, 3},  // diagonal: the part along the wall survives
    };
    for (const auto& c : cases) {
        player->GetTransform().SetPosition({1, 0.01f, 0});
        const uint32_t flags = controller->Move(c.motion);
        EXPECT_TRUE(flags & kCollisionSides);
        EXPECT_NEAR(Position().x, 1.5f, 0.01f);  // radius 0.5 from the wall face
        EXPECT_NEAR(Position().z, c.expectedZ, 0.02f);
    }
}

TEST_F(CharacterControllerTest, IgnoresTriggersOtherLayersAndItsOwnCollider) {
    Object* trigger = world().CreateObject("trigger");
    trigger->GetTransform().SetPosition({2, 1, 0});
    trigger->AddComponent<BoxCollider>(Vector3{1, 2, 2})->isTrigger = true;
    Object* other = world().CreateObject("other");
    other->SetLayer(5);
    other->GetTransform().SetPosition({4, 1, 0});
    other->AddComponent<BoxCollider>(Vector3{1, 2, 2});
    player->AddComponent<BoxCollider>(Vector3{1, 2, 1});
    controller->collisionMask = ~(1 << 5);
    player->GetTransform().SetPosition({0, 0.01f, 0});
    controller->Move({6, 0, 0});
    EXPECT_NEAR(Position().x, 6.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, SlidesOnAMeshWallAndClimbsALowStep) {
    // A mesh wall facing -X at x = 3.
    Object* wall = world().CreateObject("meshwall");
    wall->GetTransform().SetPosition({3, 1, 0});
    wall->GetTransform().SetEulerAngles({0, 0, 90});  // plane's +Y turned to -X
    wall->AddComponent<MeshCollider>(MeshBuilders::Share(MeshBuilders::Plane(4, 20, 4, 4)));
    player->GetTransform().SetPosition({1, 0.01f, 0});
    controller->Move({0, -0.01f, 0});
    ASSERT_TRUE(controller->IsGrounded());
    controller->Move({4, 0, 2});
    EXPECT_NEAR(Position().x, 2.5f, 0.02f);
    EXPECT_NEAR(Position().z, 2.0f, 0.02f);

    // A 0.2 high step in the way along -X: climbed, since stepOffset is 0.3.
    Object* step = world().CreateObject("step");
    step->GetTransform().SetPosition({-3, 0.1f, 2});
    step->AddComponent<BoxCollider>(Vector3{2, 0.2f, 4});
    controller->Move({0, -0.01f, 0});
    for (int i = 0; i < 50; ++i) controller->Move({-0.1f, -0.05f, 0});  // from x 2.5 to -2.5
    EXPECT_NEAR(Position().x, -2.5f, 0.1f);  // a little of the way goes into the climb
    EXPECT_NEAR(Position().y, 0.2f, 0.02f);
    EXPECT_TRUE(controller->IsGrounded());

    // A 0.5 high block is a wall, not a step.
    Object* block = world().CreateObject("block");
    block->GetTransform().SetPosition({-2.5f, 0.45f, 0.5f});  // on the step, z 0..1
    block->AddComponent<BoxCollider>(Vector3{1, 0.5f, 1});
    for (int i = 0; i < 10; ++i) controller->Move({0, -0.05f, -0.1f});
    EXPECT_NEAR(Position().z, 1.5f, 0.02f);
    EXPECT_NEAR(Position().y, 0.2f, 0.02f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(CharacterControllerTest, RoundObstaclesPushAsideAndRampsCountAsGround) {
    Object* ball = world().CreateObject("ball");
    ball->GetTransform().SetPosition({3, 1, 0.3f});
    ball->AddComponent<SphereCollider>(1.0f);
    player->GetTransform().SetPosition({0, 0.01f, 0});
    for (int i = 0; i < 60; ++i) controller->Move({0.1f, -0.01f, 0});
    // Deflected round the ball to the side away from its centre, never inside it.
    EXPECT_LT(Position().z, -0.3f);
    const Vector3 a = Position() + Vector3{0, 0.5f, 0}, b = Position() + Vector3{0, 1.5f, 0};
    EXPECT_GE((ClosestPointOnSegment({3, 1, 0.3f}, a, b) - Vector3{3, 1, 0.3f}).Magnitude(), 1.49f);

    // A 30 degree ramp is walkable ground.
    Object* ramp = world().CreateObject("ramp");
    ramp->GetTransform().SetPosition({0, 0, 20});
    ramp->GetTransform().SetEulerAngles({-30, 0, 0});
    ramp->AddComponent<BoxCollider>(Vector3{4, 0.2f, 10});
    player->GetTransform().SetPosition({0, 3, 20});
    for (int i = 0; i < 60; ++i) controller->Move({0, -0.1f, 0});
    EXPECT_TRUE(controller->IsGrounded());
}

}  // namespace
}  // namespace engine
