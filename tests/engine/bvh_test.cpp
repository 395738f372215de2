#include "engine/bvh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/mesh_builders.h"

namespace engine {
namespace {

// The reference answer: every triangle tried.
bool BruteForce(const Mesh& m, Vector3 o, Vector3 d, float maxDistance, BvhHit& best) {
    bool found = false;
    // Starting at maxDistance makes the range limit and the search for the nearest hit one
    // comparison. Later hits must be at least as near as bestT, so among equal distances the last
    // triangle wins. On a miss, best is left as it was.
    float bestT = maxDistance;
    for (size_t t = 0; t < m.TriangleCount(); ++t) {
        float tt, u, v;
        bool back;
        if (IntersectTriangle(o, d, m.positions[m.indices[3 * t]],
                              m.positions[m.indices[3 * t + 1]], m.positions[m.indices[3 * t + 2]],
                              false, tt, u, v, back) &&
            tt <= bestT) {
            bestT = tt, found = true;
            best.distance = tt, best.triangle = static_cast<uint32_t>(t), best.u = u, best.v = v;
        }
    }
    return found;
}

TEST(Bvh, AgreesWithTryingEveryTriangle) {
    const Mesh meshes[] = {MeshBuilders::Sphere(1, 48, 24), MeshBuilders::Plane(10, 10, 30, 30),
                           MeshBuilders::Box({1, 2, 3}), MeshBuilders::Cylinder(0.5f, 2, 40)};
    // The fixed seed repeats the same rays on each run with a given standard library, so a failing
    // ray number can be found again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-4, 4), dir(-1, 1);
    for (const Mesh& m : meshes) {
        const Bvh bvh(m);
        ASSERT_EQ(bvh.TriangleCount(), m.TriangleCount());
        int hits = 0;
        for (int i = 0; i < 2000; ++i) {
            const Vector3 o{pos(rng), pos(rng), pos(rng)};
            // Aim roughly at the mesh so most rays hit.
            const Vector3 d = (Vector3{dir(rng), dir(rng), dir(rng)} * 0.8f - o).Normalized();
            BvhHit a, b;
            const bool ha = bvh.Raycast(o, d, 100, false, a);
            const bool hb = BruteForce(m, o, d, 100, b);
            ASSERT_EQ(ha, hb) << "ray " << i;
            if (ha) {
                ++hits;
                // Only distances are compared: a ray through a shared edge hits two triangles
                // equally far away, and the tree may name the other one.
                EXPECT_NEAR(a.distance, b.distance, 1e-4f);
            }
        }
        // Without this, rays that all missed would agree with each other and prove nothing.
        EXPECT_GT(hits, 200);
    }
}

TEST(Bvh, ARayAlongAnAxisFindsTheTrianglesOnEitherSideOfABoxFace) {
    // The player at x = 0 looking straight ahead and down at a plane whose cells meet at
    // x = 0: the ray runs inside the faces of the boxes around those cells.
    const Mesh plane = MeshBuilders::Plane(24, 24, 4, 4);
    const Bvh bvh(plane);
    const struct {
        Vector3 origin, direction;
    } rays[] = {
        {{0, 1, -3}, Vector3{0, -0.17f, 0.98f}.Normalized()},
        {{0, 1, 0}, {0, -1, 0}},
        {{6, 2, 6}, {0, -1, 0}},
        {{-3, 1, 0}, Vector3{0.5f, -1, 0}.Normalized()},
    };
    for (const auto& r : rays) {
        BvhHit a, b;
        ASSERT_TRUE(bvh.Raycast(r.origin, r.direction, 100, false, a))
            << r.origin.x << "," << r.origin.y << "," << r.origin.z;
        ASSERT_TRUE(BruteForce(plane, r.origin, r.direction, 100, b));
        EXPECT_NEAR(a.distance, b.distance, 1e-4f);
    }
}

TEST(Bvh, ReportsTriangleBarycentricsAndRespectsTheRange) {
    Mesh m;
    m.positions = {{0, 0, 5}, {0, 1, 5}, {1, 0, 5}};  // faces -Z
    m.indices = {0, 1, 2};
    const Bvh bvh(m);
    BvhHit hit;
    // The hit point is (0.25, 0.5, 5), so vertex 0 carries the remaining weight, 1 - 0.5 - 0.25 =
    // 0.25.
    ASSERT_TRUE(bvh.Raycast({0.25f, 0.5f, 0}, {0, 0, 1}, 10, false, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
    EXPECT_NEAR(hit.u, 0.5f, 1e-5f);   // weight of vertex 1 (y)
    EXPECT_NEAR(hit.v, 0.25f, 1e-5f);  // weight of vertex 2 (x)
    EXPECT_FALSE(hit.backFace);
    // The triangle is 5 away, just beyond the limit of 4.9.
    EXPECT_FALSE(bvh.Raycast({0.25f, 0.5f, 0}, {0, 0, 1}, 4.9f, false, hit));
    // From behind only when back faces are asked for.
    EXPECT_FALSE(bvh.Raycast({0.25f, 0.5f, 10}, {0, 0, -1}, 10, false, hit));
    ASSERT_TRUE(bvh.Raycast({0.25f, 0.5f, 10}, {0, 0, -1}, 10, true, hit));
    EXPECT_TRUE(hit.backFace);
}

TEST(Bvh, ARayAlongTheFaceOfABoxInsideTheTreeStillHits) {
    // A floor split into quarters: its boxes meet at x = 0 and z = 0, and it has no thickness.
    // A player at x = 0 looking straight ahead casts exactly along those faces.
    const Mesh floor = MeshBuilders::Plane(24, 24, 4, 4);
    const Bvh bvh(floor);
    const struct {
        Vector3 origin, direction;
    } cases[] = {
        {{0, 5, 3}, {0, -1, 0}},                                  // straight down onto x = 0
        {{0, 5, 0}, {0, -1, 0}},                                  // down onto the corner
        {{0, 1.7f, -3}, Vector3{0, -0.17f, 0.98f}.Normalized()},  // ahead and down along x = 0
        {{6, 1.7f, -3}, Vector3{0, -0.2f, 1}.Normalized()},       // along another seam
        // Nearly along the seam: a sideways part so small its reciprocal overflows a float.
        {{0, 1.7f, -3}, {1e-39f, -0.17f, 0.98f}},
        {{0, 5, 3}, {-1e-39f, -1, 0}},
    };
    for (const auto& c : cases) {
        BvhHit hit;
        EXPECT_TRUE(bvh.Raycast(c.origin, c.direction, 100, false, hit))
            << c.origin.x << " " << c.origin.z;
    }
}

TEST(Bvh, SkipsTrianglesWithBadIndicesOrVerticesAndSurvivesEmptyMeshes) {
    Mesh m;
    m.positions = {{0, 0, 5}, {0, 1, 5}, {1, 0, 5}, {std::nanf(""), 0, 5}};
    // The first triangle names vertex 7 of only four and the last uses the NaN vertex, so just the
    // middle one is kept. It must still report index 1, its place in the mesh, not its place among
    // the kept triangles.
    m.indices = {0, 1, 7, 0, 1, 2, 0, 1, 3};
    const Bvh bvh(m);
    EXPECT_EQ(bvh.TriangleCount(), 1u);
    BvhHit hit;
    ASSERT_TRUE(bvh.Raycast({0.25f, 0.25f, 0}, {0, 0, 1}, 10, false, hit));
    EXPECT_EQ(hit.triangle, 1u);
    const Bvh empty(Mesh{});
    EXPECT_FALSE(empty.Raycast({0, 0, 0}, {0, 0, 1}, 10, false, hit));
}

TEST(Bvh, QueryFindsExactlyTheTrianglesNearTheBox) {
    // The 100 cells hold 200 triangles, of which the query must pass over 198.
    const Mesh m = MeshBuilders::Plane(10, 10, 10, 10);  // 1x1 cells
    const Bvh bvh(m);
    int count = 0;
    bvh.Query(Bounds({0.5f, 0, 0.5f}, {0.5f, 1, 0.5f}),
              [&](uint32_t, Vector3, Vector3, Vector3) { ++count; });
    EXPECT_EQ(count, 2);  // the two triangles of one cell
}

TEST(ClosestPointOnTriangle, RegionsTable) {
    // The triangle lies flat at y = 0 with its right angle at a, so expected points can be read
    // off. For example, (1, 0, 1) is nearest to the middle of edge bc, (0.5, 0, 0.5).
    const Vector3 a{0, 0, 0}, b{0, 0, 1}, c{1, 0, 0};
    const struct {
        Vector3 p, expected;
    } cases[] = {
        {{0.2f, 1, 0.2f}, {0.2f, 0, 0.2f}},  // face
        {{-1, 0, -1}, a},                    // vertex
        {{-1, 0, 2}, b},
        {{2, 0, -1}, c},
        {{-1, 0, 0.5f}, {0, 0, 0.5f}},  // edge ab
        {{1, 0, 1}, {0.5f, 0, 0.5f}},   // edge bc
    };
    for (const auto& t : cases) EXPECT_EQ(ClosestPointOnTriangle(t.p, a, b, c), t.expected);
}

}  // namespace
}  // namespace engine
