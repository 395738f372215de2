/*
 * Checks generated meshes in two spaces: their surface (triangle counts, winding, size) and their
 * texture layout. Most tests build a mesh and walk its triangles through the index buffer, three
 * indices at a time. For the layouts, Rasterise finds which texels each triangle covers, and
 * AreaOfEachTriangle groups triangles that touch in the texture, so that the gutter between
 * separate groups can be measured. The last test cuts a quad around the visible part of a texture
 * and samples around each visible texel to prove that nothing was lost.
 */
#include "engine/mesh_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// One row of the shape suite. The mesh is built inside the test through a function, so a builder
// that fails does so under its own test name.
struct BuilderCase {
    std::string name;
    std::function<Mesh()> build;
    // The exact count expected, so both missing faces and extra degenerate ones are noticed.
    size_t triangles;
    bool convex = true;  // closed and convex: every face looks away from the centre
};

class Builders : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(Builders, AreValidWithOutwardFacesAndTexturesInRange) {
    // The checks go from whole to part: validity and matching array sizes are asserted first,
    // because the loops below index normals and positions through the same indices.
    const Mesh m = GetParam().build();
    ASSERT_TRUE(m.IsValid());
    EXPECT_EQ(m.TriangleCount(), GetParam().triangles);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    for (Vector2 uv : m.uvs) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
    }
    // The middle of the bounding box, which lies inside any closed convex shape and so serves as
    // the point the faces must look away from.
    const Vector3 centre = m.ComputeBounds().center;
    for (size_t t = 0; t < m.TriangleCount(); ++t) {
        const Vector3 a = m.positions[m.indices[3 * t]], b = m.positions[m.indices[3 * t + 1]],
                      c = m.positions[m.indices[3 * t + 2]];
        // Points to the side from which the winding counts as the front; its length is twice the
        // triangle's area, so a zero length means a degenerate triangle.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        ASSERT_GT(face.SqrMagnitude(), 0.0f) << "degenerate triangle " << t;
        // Winding agrees with the stored normals.
        EXPECT_GT(Vector3::Dot(face, m.normals[m.indices[3 * t]]), 0.0f) << "triangle " << t;
        if (GetParam().convex) {
            // Compares the face direction with the way from the centre to the triangle's middle. A
            // concave or open shape can fail this with correct faces, hence the flag.
            EXPECT_GT(Vector3::Dot(face, (a + b + c) / 3.0f - centre), 0.0f) << "triangle " << t;
        }
    }
}

// Counts follow from the grids: a plane of 4 by 3 cells has 24 triangles; a cylinder of 8 sides
// has 16 round the side and 8 on each cap; a sphere of 8 by 4 cells loses one triangle per slice
// at each pole, 64 - 16 = 48. An extruded outline of n points has 2n wall triangles and n - 2 per
// cap, so 5 points give 10 + 6.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Builders,
    ::testing::Values(
        BuilderCase{"plane", [] { return MeshBuilders::Plane(10, 10, 4, 3); }, 24, false},
        BuilderCase{"quad", [] { return MeshBuilders::Quad(2, 1); }, 2, false},
        BuilderCase{"box",
                    [] {
                        return MeshBuilders::Box({1, 2, 3});
                    },
                    12},
        BuilderCase{"cylinder", [] { return MeshBuilders::Cylinder(0.5f, 2, 8); }, 8 * 2 + 8 * 2},
        BuilderCase{"sphere", [] { return MeshBuilders::Sphere(1, 8, 4); }, 8 * 4 * 2 - 2 * 8},
        BuilderCase{"tiled_box",
                    [] {
                        return MeshBuilders::Box({1, 2, 3}, {.kind = TextureLayout::Tiled});
                    },
                    12},
        BuilderCase{"rounded_box",
                    [] {
                        // Two segments for the round at each end of a side and one flat cell
                        // between make 5 by 5 cells per face: 6 * 2 * 25 = 300.
                        return MeshBuilders::RoundedBox({1, 2, 3}, 0.25f, 2);
                    },
                    6 * 2 * 5 * 5},
        BuilderCase{"fully_rounded_box",  // the rounds meet: no flat part is left
                    [] {
                        // A radius of half the side uses up the flat cell, leaving 4 by 4 cells
                        // per face and 192 triangles; keeping the empty cells would give
                        // degenerate ones.
                        return MeshBuilders::RoundedBox({1, 1, 1}, 0.5f, 2);
                    },
                    6 * 2 * 4 * 4},
        BuilderCase{
            "extrusion",
            [] {
                // A sign board with a pointed top, given clockwise.
                return MeshBuilders::Extrusion({{-1, 0}, {-1, 1}, {0, 1.5f}, {1, 1}, {1, 0}}, 0.1f);
            },
            5 * 2 + 2 * 3},
        BuilderCase{"concave_extrusion",
                    [] {
                        // An L, concave at one corner.
                        return MeshBuilders::Extrusion(
                            {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 0.5f);
                    },
                    6 * 2 + 2 * 4, false}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(Builders, SizesAreTheGivenOnes) {
    const struct {
        Mesh mesh;
        Vector3 size;
    } cases[] = {
        {MeshBuilders::Plane(4, 6, 1, 1), {4, 0, 6}},
        {MeshBuilders::Box({1, 2, 3}), {1, 2, 3}},
        {MeshBuilders::Cylinder(0.5f, 2, 32), {1, 2, 1}},
        {MeshBuilders::Sphere(2, 32, 16), {4, 4, 4}},
        {MeshBuilders::RoundedBox({1, 2, 3}, 0.3f), {1, 2, 3}},
        {MeshBuilders::Extrusion({{-1, 0}, {1, 0}, {1, 1}, {0, 1.5f}, {-1, 1}}, 0.2f),
         {2, 1.5f, 0.2f}},
    };
    // Measured from the vertices, so the round shapes must reach their full diameter on each axis
    // in spite of their flat facets: radius 0.5 gives a width of 1.
    for (const auto& c : cases) EXPECT_EQ(c.mesh.ComputeBounds().Size(), c.size);
}

TEST(Builders, PlaneTextureFollowsXAndZ) {
    const Mesh m = MeshBuilders::Plane(2, 2, 2, 2);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        // The plane is centred on the origin and 2 wide, so x = -1, 0 and 1 read the texture at 0,
        // 0.5 and 1.
        EXPECT_NEAR(m.uvs[i].x, m.positions[i].x / 2 + 0.5f, 1e-6f);
        EXPECT_NEAR(m.uvs[i].y, m.positions[i].z / 2 + 0.5f, 1e-6f);
    }
}

TEST(Builders, ASolidOnTheGroundCanLeaveOutItsBottom) {
    const struct {
        const char* name;
        Mesh mesh;
        // The box loses 2 of 12, the cylinder its lower cap of 8, and the rounded box just the 2
        // triangles of the flat middle cell out of 300.
        size_t triangles;  // left after the bottom goes
    } cases[] = {
        {"box", MeshBuilders::Box({1, 2, 3}), 10},
        {"cylinder", MeshBuilders::Cylinder(0.5f, 1, 8), 8 * 2 + 8},
        {"rounded box (its rounds stay)", MeshBuilders::RoundedBox({1, 1, 1}, 0.25f, 2),
         6 * 50 - 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh open = MeshBuilders::WithoutFacesTowards(c.mesh, Vector3::Down());
        EXPECT_TRUE(open.IsValid());
        EXPECT_EQ(open.TriangleCount(), c.triangles);
        for (size_t t = 0; t < open.TriangleCount(); ++t) {
            const Vector3 a = open.positions[open.indices[3 * t]],
                          b = open.positions[open.indices[3 * t + 1]],
                          d = open.positions[open.indices[3 * t + 2]];
            // A face looking straight down has y = -1. The limit sits just above that, so the
            // sloping faces of a round, which must stay, still pass.
            EXPECT_GT(Vector3::Cross(b - a, d - a).Normalized().y, -0.999f);
        }
    }
}

TEST(Builders, ExtrusionRefusesOutlinesItCannotFill) {
    const struct {
        const char* name;
        std::vector<Vector2> outline;
        const char* problem;  // a fragment of the reason; empty when the outline is fine
    } cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, ""},
        {"closed by repeating the first point", {{0, 0}, {1, 0}, {0, 1}, {0, 0}}, ""},
        {"two points", {{0, 0}, {1, 0}}, "three distinct points"},
        {"all on one line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, "three distinct points"},
        {"a bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "cross"},
        {"not a number", {{0, 0}, {1, 0}, {0, std::nanf("")}}, "finite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string problem = MeshBuilders::OutlineProblem(c.outline);
        // A refused outline gives a mesh without triangles, so the reason has to be asked for
        // separately through OutlineProblem.
        const Mesh m = MeshBuilders::Extrusion(c.outline, 1);
        // Tests for an empty string: its first character is the terminator.
        if (*c.problem == 0) {
            EXPECT_EQ(problem, "");
            EXPECT_GT(m.TriangleCount(), 0u);
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            EXPECT_EQ(m.TriangleCount(), 0u);
        }
    }
}

// The texels a mesh's texture layout covers on a size x size texture, found texel by texel:
// a texel belongs to a triangle when its centre lies inside it (centres on an edge belong
// to neither side, so triangles that only share an edge never count as overlapping).
struct Coverage {
    std::vector<int> owner;            // triangle index + 1, 0 for none
    std::vector<int64_t> perTriangle;  // texels each triangle claimed
    int64_t overlaps = 0;              // texels claimed a second time
};

// Works for either winding. The first triangle to reach a texel stays its owner; later ones add to
// the overlaps and still count the texel as their own.
Coverage Rasterise(const Mesh& m, int size) {
    Coverage c;
    c.owner.assign(static_cast<size_t>(size) * size, 0);
    c.perTriangle.assign(m.TriangleCount(), 0);
    for (size_t t = 0; t < m.TriangleCount(); ++t) {
        double s[3], u[3];
        for (int k = 0; k < 3; ++k) {
            const Vector2 uv = m.uvs[m.indices[3 * t + static_cast<size_t>(k)]];
            // The shift by half a texel puts texel centres on whole numbers: at size 128, u = 0.5
            // becomes 63.5, midway between the centres of texels 63 and 64.
            s[k] = static_cast<double>(uv.x) * size - 0.5;
            u[k] = static_cast<double>(uv.y) * size - 0.5;
        }
        // Twice the signed area; the sign tells which way the triangle winds in the texture.
        const double area = (s[1] - s[0]) * (u[2] - u[0]) - (s[2] - s[0]) * (u[1] - u[0]);
        if (area == 0) continue;
        const double sign = area > 0 ? 1 : -1;
        // Only the texels in the triangle's bounding box are tried, clamped to the texture so that
        // the owner index stays in range.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0], s[1], s[2]}))));
        const int x1 =
            std::min(size - 1, static_cast<int>(std::ceil(std::max({s[0], s[1], s[2]}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({u[0], u[1], u[2]}))));
        const int y1 =
            std::min(size - 1, static_cast<int>(std::ceil(std::max({u[0], u[1], u[2]}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                bool inside = true;
                for (int k = 0; k < 3 && inside; ++k) {
                    const int j = (k + 1) % 3;
                    // Positive when the texel centre is on the inner side of edge k; multiplying
                    // by the sign makes that hold for both windings.
                    const double e =
                        ((s[j] - s[k]) * (y - u[k]) - (u[j] - u[k]) * (x - s[k])) * sign;
                    // The margin scales with the triangle's area, so a centre on an edge that
                    // comes out slightly positive through rounding still counts as outside, for
                    // large and small triangles alike.
                    inside = e > 1e-9 * std::fabs(area);
                }
                if (!inside) continue;
                int& o = c.owner[static_cast<size_t>(y) * size + x];
                if (o != 0)
                    ++c.overlaps;
                else
                    o = static_cast<int>(t) + 1;
                ++c.perTriangle[t];
            }
    }
    return c;
}

// Triangles that touch in texture space (share a texture coordinate) form one area.
std::vector<int> AreaOfEachTriangle(const Mesh& m) {
    // A union-find: each triangle starts as its own group, and an entry that points to itself is a
    // group's root.
    std::vector<int> parent(m.TriangleCount());
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&](int i) {
        while (parent[static_cast<size_t>(i)] != i) i = parent[static_cast<size_t>(i)];
        return i;
    };
    // The first triangle seen at each texture coordinate; any later one found there is joined to
    // its group.
    std::map<std::pair<long long, long long>, int> firstAt;
    for (size_t i = 0; i < m.indices.size(); ++i) {
        const Vector2 uv = m.uvs[m.indices[i]];
        // Rounded to millionths, so that coordinates equal except for float noise get the same
        // key: 0.25 becomes 250000.
        const std::pair<long long, long long> key{std::llround(uv.x * 1e6),
                                                  std::llround(uv.y * 1e6)};
        const int t = static_cast<int>(i / 3);
        auto [it, added] = firstAt.emplace(key, t);
        // Links root to root, not triangle to triangle, which keeps whole groups together: if 0
        // and 1 are joined and 2 then touches 1, all three end with the same root.
        if (!added) parent[static_cast<size_t>(root(t))] = root(it->second);
    }
    std::vector<int> area(m.TriangleCount());
    // Replaces each entry by its final root, so two triangles are in the same area exactly when
    // their values are equal.
    for (size_t t = 0; t < area.size(); ++t) area[t] = root(static_cast<int>(t));
    return area;
}

// Also used for texture triangles, whose coordinates are passed as Vector3, so one formula serves
// both kinds of share.
double TriangleArea(Vector3 a, Vector3 b, Vector3 c) {
    return 0.5 * static_cast<double>(Vector3::Cross(b - a, c - a).Magnitude());
}

struct LayoutCase {
    const char* name;
    Mesh mesh;
    // How far a triangle's share of the texture may stray from its share of the surface.
    double stretch;
};

TEST(Builders, WashableLayoutsGiveEveryFaceTexelsOfItsOwnWithAGutter) {
    const LayoutCase cases[] = {
        {"box", MeshBuilders::Box({1, 2, 3}), 1.01},
        {"flat box", MeshBuilders::Box({8.4f, 0.2f, 0.6f}), 1.01},
        {"cylinder", MeshBuilders::Cylinder(0.5f, 2, 24), 1.05},
        {"table top", MeshBuilders::Cylinder(2, 0.1f, 32), 1.5},  // its rim is widened to 2 texels
        {"sphere", MeshBuilders::Sphere(0.5f, 24, 16), 1e9},      // the poles take more, by nature
        {"rounded box", MeshBuilders::RoundedBox({1.8f, 1.2f, 4}, 0.3f), 2.0},
        {"extrusion",
         MeshBuilders::Extrusion({{0, 0},
                                  {4, 0},
                                  {4, 0.8f},
                                  {3, 0.9f},
                                  {2.4f, 1.5f},
                                  {1.2f, 1.5f},
                                  {0.6f, 0.9f},
                                  {0, 0.8f}},
                                 1.8f),
         1.01},
    };
    for (const LayoutCase& c : cases) {
        const std::vector<int> areaOf = AreaOfEachTriangle(c.mesh);
        // The totals over all triangles, needed before any single triangle's share can be worked
        // out.
        double surface = 0, texture = 0;
        for (size_t t = 0; t < c.mesh.TriangleCount(); ++t) {
            const uint32_t* i = &c.mesh.indices[3 * t];
            surface += TriangleArea(c.mesh.positions[i[0]], c.mesh.positions[i[1]],
                                    c.mesh.positions[i[2]]);
            texture += TriangleArea(Vector3(c.mesh.uvs[i[0]]), Vector3(c.mesh.uvs[i[1]]),
                                    Vector3(c.mesh.uvs[i[2]]));
        }
        EXPECT_GT(texture, 0.3) << c.name << ": the texture should mostly carry the surface";
        // The layout is the same at each size while texels grow as the size falls, so 128 is the
        // hardest case for the gutter.
        for (int size : {128, 256, 512}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size));
            const Coverage cover = Rasterise(c.mesh, size);
            EXPECT_EQ(cover.overlaps, 0);
            for (size_t t = 0; t < c.mesh.TriangleCount(); ++t) {
                const uint32_t* i = &c.mesh.indices[3 * t];
                // Scaled to texels, so that the area can be compared directly with a count of
                // texels.
                const Vector3 uv[3] = {Vector3(c.mesh.uvs[i[0]]) * static_cast<float>(size),
                                       Vector3(c.mesh.uvs[i[1]]) * static_cast<float>(size),
                                       Vector3(c.mesh.uvs[i[2]]) * static_cast<float>(size)};
                // Its texels are about its area: none lost to a neighbour, none borrowed.
                const double area = TriangleArea(uv[0], uv[1], uv[2]);
                // The perimeter. Counting by centres errs only along the border, so the allowed
                // difference grows with the border's length and not with the area.
                const double rim = (uv[1] - uv[0]).Magnitude() + (uv[2] - uv[1]).Magnitude() +
                                   (uv[0] - uv[2]).Magnitude();
                // Stops the test here because a zero area would make the ratio 0 and its inverse
                // below a division by zero.
                ASSERT_GT(area, 0) << "triangle " << t << " has no texels";
                EXPECT_NEAR(static_cast<double>(cover.perTriangle[t]), area, rim + 2)
                    << "triangle " << t;
                // Its share of the texture follows its share of the surface.
                const double share = TriangleArea(c.mesh.positions[i[0]], c.mesh.positions[i[1]],
                                                  c.mesh.positions[i[2]]) /
                                     surface;
                // Dividing by size squared returns to texture units. A triangle with 10% of the
                // used texture and 8% of the surface has a ratio of 1.25; taking the larger of the
                // ratio and its inverse judges too little texture as strictly as too much.
                const double ratio = area / (size * size) / texture / share;
                EXPECT_LT(std::max(ratio, 1 / ratio), c.stretch) << "triangle " << t;
            }
            // Texels of different areas stay three apart (the painted ring around each area,
            // and the texel filtering reads beyond it, never reach the next one), and one
            // in from the texture's edge, where sampling wraps round.
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const int o = cover.owner[static_cast<size_t>(y) * size + x];
                    if (o == 0) continue;
                    ASSERT_TRUE(x >= 1 && y >= 1 && x < size - 1 && y < size - 1) << x << "," << y;
                    // Looks two texels each way, diagonals included. Finding only empty texels or
                    // its own area there puts another area at least three away.
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx = -2; dx <= 2; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            if (nx < 0 || ny < 0 || nx >= size || ny >= size) continue;
                            const int n = cover.owner[static_cast<size_t>(ny) * size + nx];
                            // Owners are stored as index + 1, hence the - 1 before looking up the
                            // area.
                            ASSERT_TRUE(n == 0 || areaOf[static_cast<size_t>(n - 1)] ==
                                                      areaOf[static_cast<size_t>(o - 1)])
                                << "areas meet at " << x << "," << y;
                        }
                }
        }
    }
}

TEST(Builders, TiledLayoutsRepeatTheTextureOnEveryFace) {
    // Each face of a tiled box covers the whole texture, so the texels overlap five times over;
    // the same check that finds nothing on the washable layouts sees it.
    const Mesh box = MeshBuilders::Box({1, 2, 3}, {.kind = TextureLayout::Tiled});
    // Takes two triangles, six indices, at a time, which relies on the builder writing both halves
    // of a face one after the other.
    for (size_t t = 0; t < box.TriangleCount(); t += 2) {
        // Start at the opposite extremes, so that the first coordinate read replaces both.
        Vector2 mn{1, 1}, mx{0, 0};
        for (size_t k = 0; k < 6; ++k) {
            const Vector2 uv = box.uvs[box.indices[3 * t + k]];
            mn = {std::min(mn.x, uv.x), std::min(mn.y, uv.y)};
            mx = {std::max(mx.x, uv.x), std::max(mx.y, uv.y)};
        }
        EXPECT_EQ(mn, Vector2(0, 0));
        EXPECT_EQ(mx, Vector2(1, 1));
    }
    const Coverage cover = Rasterise(box, 64);
    // The first of six faces claims the texels and the other five overlap it. A face's diagonal
    // runs through 64 texel centres that belong to neither half, leaving 4096 - 64 = 4032 per
    // face; 62 * 62 = 3844 leaves some slack below that.
    EXPECT_GE(cover.overlaps, 5 * 62 * 62);
}

// A sprite's quad cut down to what of its texture shows: every sample that reads a showing
// texel falls inside the cut, which is no bigger than the shape needs.
TEST(Builders, AQuadAroundATextureKeepsWhatShowsAndLeavesOutTheClear) {
    constexpr int kSize = 32;
    struct Case {
        const char* name;
        std::function<bool(int, int)> shows;
        float maxArea;  // of the quad's 1
    };
    // The limits force a real cut: the plus sign's arms reach all four edges, so its bounding box
    // would be the whole quad with area 1, well over 0.6.
    const Case cases[] = {
        {"a disc", [](int x, int y) { return std::hypot(x - 15.5f, y - 15.5f) < 9; }, 0.36f},
        {"a plus sign", [](int x, int y) { return x == 16 || y == 16; }, 0.6f},
        {"one corner texel", [](int x, int y) { return x == 0 && y == 0; }, 0.01f},
        {"everything", [](int, int) { return true; }, 1.0f},
        {"nothing", [](int, int) { return false; }, 0.0f},
    };
    // The z part of a cross product: its sign tells on which side of a the vector b lies.
    auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clear and showing texels share the same white, so alpha is the only thing the cut can go
        // by.
        Texture2D texture(kSize, kSize, Color32{255, 255, 255, 0});
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (c.shows(x, y)) texture.SetPixel(x, y, {255, 255, 255, 200});
        // With nothing showing, the mesh must still be valid and have an area of about 0.
        const Mesh m = MeshBuilders::QuadAround(texture);
        ASSERT_TRUE(m.IsValid());
        float area = 0;
        std::vector<std::array<Vector2, 3>> triangles;
        for (size_t t = 0; t < m.TriangleCount(); ++t) {
            std::array<Vector2, 3> uv;
            for (int i = 0; i < 3; ++i) {
                const uint32_t v = m.indices[3 * t + i];
                // The position checks that follow keep the picture in place after the cut: uv
                // (0.25, 1) must sit at (-0.25, 0.5).
                uv[i] = m.uvs[v];
                // Where Quad(1, 1) has the same uv, facing the same way.
                EXPECT_NEAR(m.positions[v].x, uv[i].x - 0.5f, 1e-6f);
                EXPECT_NEAR(m.positions[v].y, uv[i].y - 0.5f, 1e-6f);
                EXPECT_EQ(m.positions[v].z, 0.0f);
                EXPECT_EQ(m.normals[v], Vector3::Back());
            }
            const Vector3 a{m.positions[m.indices[3 * t]]}, b{m.positions[m.indices[3 * t + 1]]},
                d{m.positions[m.indices[3 * t + 2]]};
            EXPECT_LE(Vector3::Cross(b - a, d - a).z, 1e-9f) << "a face turned towards +Z";
            // Summed in texture units, where the full quad is 1. Overlapping triangles would be
            // counted twice and push the sum towards the limit.
            area += std::fabs(cross(uv[1] - uv[0], uv[2] - uv[0])) * 0.5f;
            triangles.push_back(uv);
        }
        EXPECT_LE(area, c.maxArea + 1e-5f);
        auto inside = [&](Vector2 p) {
            for (const auto& t : triangles) {
                const float e0 = cross(t[1] - t[0], p - t[0]);
                const float e1 = cross(t[2] - t[1], p - t[1]);
                const float e2 = cross(t[0] - t[2], p - t[2]);
                // Inside when no edge has the point on the opposite side from the others.
                // Accepting both signs allows either winding, and the tolerance keeps points on a
                // shared edge from falling between two triangles.
                if ((e0 <= 1e-5f && e1 <= 1e-5f && e2 <= 1e-5f) ||
                    (e0 >= -1e-5f && e1 >= -1e-5f && e2 >= -1e-5f))
                    return true;
            }
            return false;
        };
        // Samples a little short of a texel from a showing texel's centre, all round.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (!c.shows(x, y)) continue;
                // Bilinear filtering blends in texels whose centres are less than one texel away
                // on each axis, so 0.95 tries nearly the farthest samples that still read this
                // one.
                for (float dy : {-0.95f, 0.0f, 0.95f})
                    for (float dx : {-0.95f, 0.0f, 0.95f}) {
                        // For texel 15 and dx = 0.95 this is 16.45 / 32, about 0.514. At the
                        // border, samples such as -0.45 / 32 are brought back to 0, since the quad
                        // ends there.
                        const Vector2 p{std::clamp((x + 0.5f + dx) / kSize, 0.0f, 1.0f),
                                        std::clamp((y + 0.5f + dy) / kSize, 0.0f, 1.0f)};
                        EXPECT_TRUE(inside(p)) << "texel " << x << "," << y << " cut off";
                    }
            }
    }
}

}  // namespace
}  // namespace engine
