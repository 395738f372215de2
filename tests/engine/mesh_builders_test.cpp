/*
 * Builds each basic shape and checks that its triangles, normals and texture coordinates agree
 * with one another. A parameterised test takes a shape and its triangle count from a table and
 * walks over the vertices and triangles. Two plain tests then check the outer sizes and how the
 * plane's texture is laid out.
 */
#include "engine/mesh_builders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
namespace {

struct BuilderCase {
    // Names the test case and also decides whether the outward check applies, so renaming "plane"
    // or "quad" would subject a flat shape to it.
    std::string name;
    std::function<Mesh()> build;
    size_t triangles;
};

class Builders : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(Builders, AreValidWithOutwardFacesAndTexturesInRange) {
    const Mesh m = GetParam().build();
    ASSERT_TRUE(m.IsValid());
    EXPECT_EQ(m.TriangleCount(), GetParam().triangles);
    // These sizes are asserted, not just expected, because the loops below index the normals with
    // position indices.
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    for (Vector2 uv : m.uvs) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
    }
    const Vector3 centre = m.ComputeBounds().center;
    for (size_t t = 0; t < m.TriangleCount(); ++t) {
        const Vector3 a = m.positions[m.indices[3 * t]], b = m.positions[m.indices[3 * t + 1]],
                      c = m.positions[m.indices[3 * t + 2]];
        // The cross product points to the side the winding faces, and its length is twice the
        // area, so zero means a collapsed triangle.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        ASSERT_GT(face.SqrMagnitude(), 0.0f) << "degenerate triangle " << t;
        // Winding agrees with the stored normals.
        EXPECT_GT(Vector3::Dot(face, m.normals[m.indices[3 * t]]), 0.0f) << "triangle " << t;
        // Closed shapes face away from their centre; the plane and quad are flat.
        if (GetParam().name != "plane" && GetParam().name != "quad") {
            // Compares the face direction with the line from the centre to the triangle's middle.
            // This works because the closed shapes here are convex.
            EXPECT_GT(Vector3::Dot(face, (a + b + c) / 3.0f - centre), 0.0f) << "triangle " << t;
        }
    }
}

// The plane has 4 * 3 cells of two triangles, 24. The cylinder has 16 on its side and 8 on each
// cap, 32. The sphere has 8 * 4 cells, but those touching a pole hold one triangle instead of two:
// 64 - 16 = 48.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Builders,
    ::testing::Values(
        BuilderCase{"plane", [] { return MeshBuilders::Plane(10, 10, 4, 3); }, 24},
        BuilderCase{"quad", [] { return MeshBuilders::Quad(2, 1); }, 2},
        BuilderCase{"box",
                    [] {
                        return MeshBuilders::Box({1, 2, 3});
                    },
                    12},
        BuilderCase{"cylinder", [] { return MeshBuilders::Cylinder(0.5f, 2, 8); }, 8 * 2 + 8 * 2},
        BuilderCase{"sphere", [] { return MeshBuilders::Sphere(1, 8, 4); }, 8 * 4 * 2 - 2 * 8}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(Builders, SizesAreTheGivenOnes) {
    // Round shapes take a radius, so radius 2 gives a size of 4 and radius 0.5 a width of 1. A
    // plane has no height.
    const struct {
        Mesh mesh;
        Vector3 size;
    } cases[] = {
        {MeshBuilders::Plane(4, 6, 1, 1), {4, 0, 6}},
        {MeshBuilders::Box({1, 2, 3}), {1, 2, 3}},
        {MeshBuilders::Cylinder(0.5f, 2, 32), {1, 2, 1}},
        {MeshBuilders::Sphere(2, 32, 16), {4, 4, 4}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.mesh.ComputeBounds().Size(), c.size);
}

TEST(Builders, PlaneTextureFollowsXAndZ) {
    const Mesh m = MeshBuilders::Plane(2, 2, 2, 2);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        // The plane is centred on the origin, so on a width of 2 x = -1 maps to 0 and x = 1 maps
        // to 1.
        EXPECT_NEAR(m.uvs[i].x, m.positions[i].x / 2 + 0.5f, 1e-6f);
        EXPECT_NEAR(m.uvs[i].y, m.positions[i].z / 2 + 0.5f, 1e-6f);
    }
}

}  // namespace
}  // namespace engine
