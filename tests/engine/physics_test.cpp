/*
 * Checks ray casts, sphere overlaps and containment against box, sphere and mesh colliders placed
 * in a test world. The tests create objects, add colliders and query Physics straight away, mostly
 * without stepping the world, so transform and state changes have to show in the very next query.
 * Expected distances and texture coordinates follow from the sizes and positions given beside
 * them. Later fixtures aim through the main camera and cover meshes that are edited, replaced or
 * shared between colliders.
 */
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/camera.h"
#include "engine/mesh_builders.h"
#include "engine/mesh_filter.h"
#include "engine/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class PhysicsTest : public testing_support::WorldTest {
  protected:
    // Sets position and layer before the caller adds a collider. Layer 0 is the default, and tests
    // that filter by mask pass their own.
    Object* Make(const std::string& name, Vector3 position, int layer = 0) {
        Object* o = world().CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->SetLayer(layer);
        return o;
    }
};

// One ray cast per row: what it hits and the texture coordinate there.
struct RayCase {
    // Names the object and also the generated test, so it has to be unique and made of letters,
    // digits and underscores, as GoogleTest demands.
    std::string name;
    std::function<void(Object&)> build;  // object sits at (0, 0, 10)
    Ray ray;
    // Measured from the ray's origin. The test casts again with a reach 0.01 shorter and expects a
    // miss, so this has to be the first surface met.
    float distance;
    Vector3 normal;
    Vector2 uv;
};

class RaycastKinds : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

// Runs one row: the object is placed at (0, 0, 10) first and build then adds the collider, turning
// or scaling the object if the row needs it.
TEST_P(RaycastKinds, HitsWithDistanceNormalAndTextureCoordinate) {
    const RayCase& c = GetParam();
    Object* o = Make(c.name, {0, 0, 10});
    c.build(*o);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.ray, hit, 100));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // The point is compared with the expected distance along the ray, not the reported one, so an
    // error in either shows.
    EXPECT_EQ(hit.point, c.ray.GetPoint(c.distance));
    EXPECT_EQ(hit.normal, c.normal) << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
    EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
    EXPECT_EQ(hit.object, o);
    EXPECT_EQ(hit.transform(), &o->GetTransform());
    // Not within reach: no hit.
    EXPECT_FALSE(Physics::Raycast(c.ray, hit, c.distance - 0.01f));
}

// Starts at the origin and runs along +Z, so a shape reaching 1 towards the viewer from z = 10 is
// hit at 9.
const Ray kForward({0, 0, 0}, {0, 0, 1});

INSTANTIATE_TEST_SUITE_P(
    Colliders, RaycastKinds,
    ::testing::Values(
        RayCase{"box",
                [](Object& o) {
                    // The size is the full edge length: 2 puts the near face at z = 10 - 1 = 9,
                    // and the ray meets its middle.
                    o.AddComponent<BoxCollider>(Vector3{2, 2, 2});
                },
                kForward,
                9,
                {0, 0, -1},
                {0.5f, 0.5f}},
        RayCase{"box_offcentre",
                [](Object& o) {
                    // Texture coordinates run from 0 to 1 across the face. At x = 0.5 on a face
                    // from -1 to 1, u is 1.5 / 2 = 0.75, and at y = -0.5, v is 0.5 / 2 = 0.25.
                    o.AddComponent<BoxCollider>(Vector3{2, 2, 2});
                },
                Ray({0.5f, -0.5f, 0}, {0, 0, 1}),
                9,
                {0, 0, -1},
                {0.75f, 0.25f}},
        RayCase{"box_top",
                [](Object& o) {
                    // The top lies at y = 1, four below the start at y = 5. There v grows along
                    // +Z: z is 0.5 past the centre, which gives 1.5 / 2 = 0.75.
                    o.AddComponent<BoxCollider>(Vector3{2, 2, 2});
                },
                Ray({0.5f, 5, 10.5f}, {0, -1, 0}),
                4,
                {0, 1, 0},
                {0.75f, 0.75f}},
        RayCase{"box_rotated_scaled",
                [](Object& o) {
                    // The scale applies along the object's own X, which this turn lays along world
                    // Z. The default box of edge 1 becomes 4 deep, so its near face is at 10 - 2 =
                    // 8.
                    o.GetTransform().SetEulerAngles({0, 90, 0});
                    o.GetTransform().SetLocalScale({4, 1, 1});  // 4 wide along world Z now
                    o.AddComponent<BoxCollider>();
                },
                kForward,
                8,
                {0, 0, -1},
                {0.5f, 0.5f}},
        RayCase{"sphere",
                [](Object& o) { o.AddComponent<SphereCollider>(1.0f); },
                kForward,
                9,
                {0, 0, -1},
                {0.75f, 0.5f}},
        RayCase{"sphere_scaled",
                [](Object& o) {
                    // An uneven scale does not make an ellipsoid: the radius grows by the largest
                    // factor, 3, so the hit comes at 10 - 3 = 7. An ellipsoid would be hit at 9
                    // here.
                    o.GetTransform().SetLocalScale({1, 3, 1});
                    o.AddComponent<SphereCollider>(1.0f);
                },
                kForward,
                7,
                {0, 0, -1},
                {0.75f, 0.5f}},
        RayCase{"mesh_plane",
                [](Object& o) {
                    // A plane stood up to face the ray: its +Y side turned towards -Z.
                    o.GetTransform().SetEulerAngles({-90, 0, 0});
                    // The plane is 4 wide, from -2 to 2. The ray meets it at (1, 0.5), so u is 3 /
                    // 4 = 0.75 and v is 2.5 / 4 = 0.625.
                    o.AddComponent<MeshCollider>(
                        MeshBuilders::Share(MeshBuilders::Plane(4, 4, 2, 2)));
                },
                Ray({1, 0.5f, 0}, {0, 0, 1}),
                10,
                {0, 0, -1},
                {0.75f, 0.625f}},
        RayCase{"mesh_from_filter",
                [](Object& o) {
                    // The filter is added first and the collider is given no mesh of its own, so
                    // it has to use the filter's.
                    o.AddComponent<MeshFilter>(MeshBuilders::Share(
                        MeshBuilders::Box({2, 2, 2}, {.kind = TextureLayout::Tiled})));
                    o.AddComponent<MeshCollider>();
                },
                kForward,
                9,
                {0, 0, -1},
                {0.5f, 0.5f}},
        RayCase{"mesh_sphere_agrees_with_sphere_collider",
                [](Object& o) {
                    // Expects the same numbers as the sphere row, so a finely divided mesh sphere
                    // and a SphereCollider agree on where a texture coordinate lies.
                    o.AddComponent<MeshCollider>(MeshBuilders::Share(
                        MeshBuilders::Sphere(1, 96, 64, {.kind = TextureLayout::Tiled})));
                },
                kForward,
                9,
                {0, 0, -1},
                {0.75f, 0.5f}}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(PhysicsTest, MeshHitReportsTriangleAndBarycentrics) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};  // faces -Z
    mesh->uvs = {{0, 0}, {0, 1}, {1, 0}};
    mesh->indices = {0, 1, 2};
    Make("tri", {0, 0, 5})->AddComponent<MeshCollider>(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0.25f, 0.5f, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.triangleIndex, 0);
    // One weight per corner, in index order. The point (0.25, 0.5) is 0.5 of corner 1 plus 0.25 of
    // corner 2, which leaves 0.25 for corner 0.
    EXPECT_EQ(hit.barycentricCoordinate, (Vector3{0.25f, 0.5f, 0.25f}));
    // The corners' coordinates blended by those weights: 0.5 * (0, 1) + 0.25 * (1, 0).
    EXPECT_EQ(hit.textureCoord, (Vector2{0.25f, 0.5f}));
    // Triangles are one-sided: from behind there is nothing.
    EXPECT_FALSE(Physics::Raycast(Ray({0.25f, 0.5f, 10}, {0, 0, -1}), hit));
}

TEST_F(PhysicsTest, ClosestHitWinsAndLayerMaskFilters) {
    Make("near", {0, 0, 5}, 8)->AddComponent<BoxCollider>();
    Make("far", {0, 0, 10}, 9)->AddComponent<SphereCollider>();
    // Nearest of the three, so it wins under a mask that includes its layer. The default mask has
    // to leave that layer out for "near" to be found.
    Make("ignored", {0, 0, 2}, kIgnoreRaycastLayer)->AddComponent<BoxCollider>();
    const struct {
        int mask;
        const char* expected;
    } cases[] = {
        {kDefaultRaycastLayers, "near"}, {1 << 9, "far"},   {(1 << 8) | (1 << 9), "near"},
        {kAllLayers, "ignored"},         {1 << 3, nullptr}, {0, nullptr},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(kForward, hit, 100, c.mask);
        // Stops the test on a mismatch, so hit.object is read only after a cast that found
        // something.
        ASSERT_EQ(found, c.expected != nullptr) << "mask " << c.mask;
        if (found) {
            EXPECT_EQ(hit.object->Name(), c.expected);
        }
    }
    // All three lie along the ray, and unlike Raycast this returns the ones behind the nearest
    // too.
    EXPECT_EQ(Physics::RaycastAll(kForward, 100, kAllLayers).size(), 3u);
}

// Switches off the component, then the object, then destroys it. Each earlier state is restored
// and seen to hit again, so that a miss can only come from the step under test.
TEST_F(PhysicsTest, OnlyEnabledCollidersOnActiveLiveObjectsCount) {
    Object* o = Make("box", {0, 0, 5});
    auto* box = o->AddComponent<BoxCollider>();
    ASSERT_TRUE(Physics::Raycast(kForward));
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(kForward));
    box->SetEnabled(true);
    o->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(kForward));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 1).empty());
    o->SetActive(true);
    ASSERT_TRUE(Physics::Raycast(kForward));
    world().Destroy(o);
    EXPECT_FALSE(Physics::Raycast(kForward));  // gone at once, freed at the end of the frame
    // Ends the frame, after which the object's memory is released and o and box must not be used.
    Step();
    EXPECT_FALSE(Physics::Raycast(kForward));
}

// The origin lies in the box and in the sphere. Neither reports its far side on the way out, so
// the first hit is the wall.
TEST_F(PhysicsTest, RaysStartingInsideSolidsDoNotHitThem) {
    Make("box", {0, 0, 0})->AddComponent<BoxCollider>(Vector3{4, 4, 4});
    Make("sphere", {0, 0, 0})->AddComponent<SphereCollider>(1.0f);
    Make("wall", {0, 0, 10})->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.object->Name(), "wall");
}

TEST_F(PhysicsTest, OverlapSphereTable) {
    Make("box", {0, 0, 0}, 1)->AddComponent<BoxCollider>(Vector3{2, 2, 2});
    Make("ball", {5, 0, 0}, 2)->AddComponent<SphereCollider>(1.0f);
    Make("floor", {0, -3, 0}, 3)
        ->AddComponent<MeshCollider>(MeshBuilders::Share(MeshBuilders::Plane(20, 20, 4, 4)));
    // Distances run from the sphere's centre to the nearest surface. From (3, 0, 0) the box face
    // at x = 1 is 2 away and the ball 1 away, so radius 2.1 finds both and 0.9 neither. The floor
    // is at y = -3: a centre at -2.7 is 0.3 above it and within 0.4, while one at -2.5 is not.
    const struct {
        Vector3 center;
        float radius;
        int mask;
        std::vector<std::string> expected;
    } cases[] = {
        {{0, 0, 0}, 0.1f, kAllLayers, {"box"}},     // inside the box
        {{0, 1.4f, 0}, 0.5f, kAllLayers, {"box"}},  // touching its top
        {{0, 1.6f, 0}, 0.5f, kAllLayers, {}},       // just above
        {{3, 0, 0}, 2.1f, kAllLayers, {"box", "ball"}},
        {{3, 0, 0}, 2.1f, 1 << 2, {"ball"}},
        {{3, 0, 0}, 0.9f, kAllLayers, {}},
        {{8, -2.7f, 8}, 0.4f, kAllLayers, {"floor"}},  // ground check at the feet
        {{8, -2.5f, 8}, 0.4f, kAllLayers, {}},
        {{8, -2.7f, 8}, 0.4f, ~(1 << 3), {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        // The names are compared in order, so box has to come back before ball, the order in which
        // they were created.
        for (Collider* col : Physics::OverlapSphere(c.center, c.radius, c.mask))
            names.push_back(col->GetObject().Name());
        EXPECT_EQ(names, c.expected) << c.center.x << "," << c.center.y << "," << c.center.z;
    }
}

// A box and a sphere hold their inside; so does a closed mesh, and a pot left open
// underneath holds what stands under it, while a bowl (open at the top) or a sheet holds
// nothing.
TEST_F(PhysicsTest, ContainsTellsInsideFromOutside) {
    Make("box", {0, 0, 0})->AddComponent<BoxCollider>(Vector3{2, 2, 2});
    Make("ball", {5, 0, 0})->AddComponent<SphereCollider>(1.0f);
    auto mesh = [&](const std::string& name, Vector3 at, Mesh m) {
        Make(name, at)->AddComponent<MeshCollider>(MeshBuilders::Share(std::move(m)));
    };
    mesh("crate", {0, 0, 10}, MeshBuilders::Box({2, 2, 2}));
    // The cylinder has radius 1 and runs from y = -1 to 1. With the bottom face gone, the rim at y
    // = -1 still decides where the inside ends, as the points at -0.999 and -1.01 show.
    mesh("pot", {5, 0, 10},
         MeshBuilders::WithoutFacesTowards(MeshBuilders::Cylinder(1, 2), Vector3::Down()));
    mesh("bowl", {10, 0, 10},
         MeshBuilders::WithoutFacesTowards(MeshBuilders::Box({2, 2, 2}), Vector3::Up()));
    mesh("floor", {0, -5, 20}, MeshBuilders::Plane(4, 4, 2, 2));
    const struct {
        const char* name;
        Vector3 point;
        bool inside;
    } cases[] = {
        {"box", {0.9f, -0.9f, 0.9f}, true},
        {"box", {1.1f, 0, 0}, false},
        {"ball", {5.7f, 0.7f, 0}, true},  // 0.99 from the centre
        {"ball", {5.8f, 0.8f, 0}, false},
        {"crate", {0.5f, 0.5f, 10.5f}, true},
        {"crate", {0, 1.01f, 10}, false},
        {"crate", {3, 0, 10}, false},
        {"pot", {5, -0.999f, 10}, true},  // just over where its bottom would be
        {"pot", {5.5f, 0.9f, 10.2f}, true},
        {"pot", {5, -1.01f, 10}, false},
        {"pot", {6.2f, 0, 10}, false},
        {"bowl", {10, -0.5f, 10}, false},  // open at the top: it holds nothing
        {"floor", {0, -5.01f, 20}, false},
    };
    for (const auto& c : cases) {
        // Looks the collider up by its object's name among the active ones, so the names set up
        // above must stay unique.
        const Collider* collider = nullptr;
        for (const Collider* col : Collider::Active())
            if (col->GetObject().Name() == c.name) collider = col;
        ASSERT_NE(collider, nullptr) << c.name;
        EXPECT_EQ(collider->Contains(c.point), c.inside)
            << c.name << " at " << c.point.x << "," << c.point.y << "," << c.point.z;
    }
}

TEST_F(PhysicsTest, MovingAnObjectMovesItsCollider) {
    Object* o = Make("box", {0, 0, 5});
    o->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    // The default box has edge 1, so its near face is at 5 - 0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    Object* parent = Make("parent", {0, 0, 3});
    // Passing false keeps the local position and not the world one. Under a parent at z = 3 the
    // box moves to z = 8 and its near face to 7.5.
    o->GetTransform().SetParent(&parent->GetTransform(), false);  // local (0, 0, 5) under it
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-5f);
}

TEST_F(PhysicsTest, LayerMaskEdgeLayers) {
    EXPECT_TRUE(LayerInMask(0, 1));
    EXPECT_TRUE(LayerInMask(31, ~0));
    // A mask has 32 bits for layers 0 to 31. Shifting by 32 or by -1 is undefined in C++, so the
    // range has to be checked before the bit is.
    EXPECT_FALSE(LayerInMask(32, ~0));
    EXPECT_FALSE(LayerInMask(-1, ~0));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class PhysicsSceneTest : public testing_support::WorldTest {};

TEST_F(PhysicsSceneTest, TheScreenCentreRayOfTheMainCameraFindsWhatItLooksAt) {
    Object* cam = world().CreateObject("camera");
    // Camera::Main() finds the camera by this tag, and its result is used below without a null
    // check.
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 1.6f, 0});
    cam->GetTransform().SetEulerAngles({0, 90, 0});  // looking along +X
    cam->AddComponent<Camera>();
    Object* wall = world().CreateObject("wall");
    wall->GetTransform().SetPosition({6, 1.6f, 0});
    wall->AddComponent<MeshFilter>(MeshBuilders::Share(MeshBuilders::Box({1, 4, 4})));
    wall->AddComponent<MeshCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Camera::Main()->ViewportPointToRay({0.5f, 0.5f, 0}), hit, 20));
    EXPECT_EQ(hit.object, wall);
    // The wall is 1 thick, so its near face is at x = 5.5. The ray starts on the near clip plane
    // instead of at the camera, which takes that much off the distance.
    EXPECT_NEAR(hit.distance, 5.5f - Camera::Main()->nearClipPlane, 1e-4f);
    EXPECT_EQ(hit.normal, Vector3::Left());
    EXPECT_FALSE(Physics::Raycast(Camera::Main()->ViewportPointToRay({0.5f, 0.5f, 0}), hit, 5));
}

TEST_F(PhysicsSceneTest, MeshChangedInPlaceIsSeenAfterRefresh) {
    auto mesh = MeshBuilders::Share(MeshBuilders::Quad(1, 1));  // faces -Z at z = 0
    Object* o = world().CreateObject("quad");
    o->GetTransform().SetPosition({0, 0, 5});
    auto* collider = o->AddComponent<MeshCollider>(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 5, 1e-5f);
    for (Vector3& p : mesh->positions) p.z = 2;
    // The edit leaves the collider's mesh pointer unchanged, so the collider has to be told. The
    // points then lie at 5 + 2 = 7.
    collider->RefreshMesh();
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 7, 1e-5f);
    // Another mesh object is picked up without being told.
    collider->sharedMesh = MeshBuilders::Share(MeshBuilders::Quad(1, 1));
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 5, 1e-5f);
    collider->sharedMesh = nullptr;  // and none at all: nothing to hit
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class MeshHierarchyTest : public testing_support::WorldTest {};

// The hierarchy belongs to the mesh and not to the collider, so a refresh through one collider
// must also reach the others that use the mesh.
TEST_F(MeshHierarchyTest, CollidersOfOneMeshShareOneHierarchyAndRefreshTogether) {
    auto mesh = MeshBuilders::Share(MeshBuilders::Quad(1, 1));
    Object* a = world().CreateObject("a");
    a->GetTransform().SetPosition({0, 0, 5});
    auto* ca = a->AddComponent<MeshCollider>(mesh);
    Object* b = world().CreateObject("b");
    b->GetTransform().SetPosition({10, 0, 5});
    auto* cb = b->AddComponent<MeshCollider>(mesh);
    // Compares addresses: equal contents in two separate hierarchies would not do.
    EXPECT_EQ(&ca->Hierarchy(), &cb->Hierarchy());
    for (Vector3& p : mesh->positions) p.z = 1;
    ca->RefreshMesh();
    RaycastHit hit;
    // Only ca was refreshed, but the ray goes through b at x = 10. Finding it at 5 + 1 = 6 shows
    // that b sees the new points.
    ASSERT_TRUE(Physics::Raycast(Ray({10, 0, 0}, {0, 0, 1}), hit));  // through b
    EXPECT_NEAR(hit.distance, 6, 1e-5f);
    // Both are asked for again, since the refresh may have replaced the hierarchy. The two must
    // not have drifted apart.
    EXPECT_EQ(&ca->Hierarchy(), &cb->Hierarchy());
}

}  // namespace
}  // namespace engine
