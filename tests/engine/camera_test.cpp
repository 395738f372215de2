/*
 * Checks how a camera turns screen places into rays and back, and which camera counts as the main
 * one. The ray tests fix the pose and the lens so that directions can be worked out by hand, and
 * projecting a point of a ray must lead back to its pixel. The last test walks one tagged camera
 * through being disabled, inactive and destroyed.
 */
#include "engine/camera.h"

#include <gtest/gtest.h>

#include "engine/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class CameraTest : public testing_support::WorldTest {
  protected:
    Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
        Object* o = world().CreateObject(name);
        o->SetTag(tag);
        return o->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ViewportRaysTable) {
    Camera* cam = MakeCamera("cam");
    cam->GetTransform().SetPosition({1, 2, 3});
    // At 90 degrees the view reaches 1 up and down at distance 1, and the aspect of 2 makes that 2
    // sideways. Viewport (0, 0) therefore looks along (-2, -1, 1).
    cam->fieldOfView = 90;
    cam->SetPixelSize(200, 100);  // aspect 2
    const struct {
        Vector3 viewport;
        Vector3 direction;
    } cases[] = {
        {{0.5f, 0.5f, 0}, {0, 0, 1}},
        {{0.5f, 1, 0}, Vector3{0, 1, 1}.Normalized()},
        {{1, 0.5f, 0}, Vector3{2, 0, 1}.Normalized()},
        {{0, 0, 0}, Vector3{-2, -1, 1}.Normalized()},
    };
    for (const auto& c : cases) {
        const Ray r = cam->ViewportPointToRay(c.viewport);
        EXPECT_EQ(r.direction, c.direction);
        // Starts on the near plane.
        EXPECT_NEAR(Vector3::Dot(r.origin - Vector3{1, 2, 3}, Vector3::Forward()),
                    cam->nearClipPlane, 1e-5f);
        // The screen point of the same place gives the same ray.
        const Ray s = cam->ScreenPointToRay({c.viewport.x * 200, c.viewport.y * 100, 0});
        EXPECT_EQ(s.direction, r.direction);
    }
}

TEST_F(CameraTest, WorldToScreenPointInvertsTheRay) {
    Camera* cam = MakeCamera("cam");
    cam->GetTransform().SetEulerAngles({20, 30, 0});
    cam->GetTransform().SetPosition({0, 1, -5});
    const Vector3 screen{300, 500, 0};
    const Ray r = cam->ScreenPointToRay(screen);
    // Any point on the ray must land on the same pixel, so the distance 7 is arbitrary. A positive
    // z means in front of the camera.
    const Vector3 back = cam->WorldToScreenPoint(r.GetPoint(7));
    EXPECT_NEAR(back.x, 300, 1e-2f);
    EXPECT_NEAR(back.y, 500, 1e-2f);
    EXPECT_GT(back.z, 0);
    // The screen size comes from the platform.
    EXPECT_EQ(cam->PixelWidth(), platform().width);
    EXPECT_FLOAT_EQ(cam->Aspect(), static_cast<float>(platform().width) / platform().height);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera("first");
    // With no tagged camera around, an untagged one is accepted.
    EXPECT_EQ(Camera::Main(), first);
    Camera* tagged = MakeCamera("tagged", "MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    tagged->SetEnabled(true);
    tagged->GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    tagged->GetObject().SetActive(true);
    // No step follows the call, so a destroyed camera must be passed over at once.
    world().Destroy(&tagged->GetObject());
    EXPECT_EQ(Camera::Main(), first);
}

}  // namespace
}  // namespace engine
