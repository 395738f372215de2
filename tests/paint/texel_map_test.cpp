/*
 * Checks how a mesh's texture coordinates become texels: how many the surface covers, whether
 * faces land on the same ones, and where on the surface a texel lies. Two tests build a TexelMap
 * straight from a mesh and a size; the last goes through TexelMap::Get, which shares maps between
 * callers.
 */
#include "paint/texel_map.h"

#include <gtest/gtest.h>

#include "engine/mesh_builders.h"
#include "tests/paint/surface_fixture.h"

namespace {

using engine::Vector3;

TEST(TexelMap, AreaFollowsTheTextureCoordinates) {
    struct Case {
        const char* name;
        engine::Mesh mesh;
        int size;
        int64_t minArea, maxArea;
        bool overlaps;
    };
    engine::Mesh half;
    half.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    half.uvs = {{0, 0}, {1, 0}, {1, 1}};
    half.indices = {0, 1, 2};
    engine::Mesh noUvs = half;
    noUvs.uvs.clear();
    const Case cases[] = {
        {"square", *paint_test::Square(), 64, 64 * 64, 64 * 64, false},
        {"plane grid", engine::MeshBuilders::Plane(10, 10, 10, 10), 128, 128 * 128, 128 * 128,
         false},
        // The diagonal's texels go to one side only: about half, never both halves of a row.
        {"half", half, 64, 64 * 64 / 2 - 64, 64 * 64 / 2 + 64, false},
        {"tiled box (six faces on one texture)",
         engine::MeshBuilders::Box(engine::Vector3::One(), {.kind = engine::TextureLayout::Tiled}),
         32, 32 * 32, 32 * 32, true},
        {"no texture coordinates", noUvs, 32, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paint::TexelMap map(c.mesh, c.size, c.size);
        // Equal bounds demand an exact count. The half square has one row of slack either way: 64
        // * 64 / 2 is 2048, so 1984 to 2112 passes.
        EXPECT_GE(map.AreaTexelCount(), c.minArea);
        EXPECT_LE(map.AreaTexelCount(), c.maxArea);
        EXPECT_EQ(map.HasOverlaps(), c.overlaps);
    }
}

TEST(TexelMap, EveryTexelKnowsWhereItLies) {
    // A 10 x 10 plane (XZ, centred) on a 100 x 100 texture: texel (x, y) sits at the centre
    // of its tenth of a unit.
    paint::TexelMap map(engine::MeshBuilders::Plane(10, 10, 3, 3), 100, 100);
    EXPECT_EQ(map.Patches().size(), 1u) << "one flat, evenly mapped surface is one patch";
    const paint::TexelTriangle& patch = map.Patches()[0];
    for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {37, 81}, {99, 99}}) {
        // The origin is the centre of texel (0, 0), not its corner, and perS and perT step one
        // texel. Texel (37, 81) therefore lands at x = -5 + 37.5 * 0.1 = -1.25 and z = -5 + 81.5 *
        // 0.1 = 3.15.
        const Vector3 p =
            patch.origin + patch.perS * static_cast<float>(x) + patch.perT * static_cast<float>(y);
        EXPECT_NEAR(p.x, -5.0f + 0.1f * (static_cast<float>(x) + 0.5f), 1e-4f);
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        EXPECT_NEAR(p.z, -5.0f + 0.1f * (static_cast<float>(y) + 0.5f), 1e-4f);
    }
}

TEST(TexelMap, SharedMapsPerMeshAndSize) {
    auto mesh = paint_test::Square();
    auto a = paint::TexelMap::Get(mesh, 16, 16);
    EXPECT_EQ(a, paint::TexelMap::Get(mesh, 16, 16));
    EXPECT_NE(a, paint::TexelMap::Get(mesh, 32, 32));
    // A second square of the same shape gets its own map, so sharing goes by the mesh object and
    // not by its contents.
    EXPECT_NE(a, paint::TexelMap::Get(paint_test::Square(), 16, 16));
    EXPECT_EQ(paint::TexelMap::Get(nullptr, 16, 16), nullptr);
}

}  // namespace
