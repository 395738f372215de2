/*
 * Checks what a stroke does to a surface's texels: which ones it reaches, how strongly, and what
 * the counter, undo and the changed rectangle make of it. Most tests lay a 64 x 64 dirt texture on
 * a unit square, call PaintAt at a world position and read single texels back, so distances turn
 * into texels at 64 to the unit. PaintAt returns 1 when it paints the one surface there and 0 when
 * it paints none. The last tests turn to meshes: layouts that overlap are refused, and solids have
 * to wash face by face.
 */
#include "paint/paint_sphere.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
#include "engine/mesh_builders.h"
#include "tests/paint/surface_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using paint_test::kClean;
using paint_test::kDirt;
using paint_test::Square;

class PaintSphereTest : public paint_test::SurfaceTest {
  protected:
    // World position of a texel centre on the unit square (64 x 64 texture).
    static Vector3 TexelAt(int x, int y) { return {(x + 0.5f) / 64.0f, (y + 0.5f) / 64.0f, 0}; }
};

TEST_F(PaintSphereTest, PaintsTheTexelsInsideTheSphereOnly) {
    auto s = MakeSurface(Square());
    s.object->GetTransform().SetPosition({3, 0, 0});  // world space, not object space
    auto* brush = MakeBrush(0.2f);
    brush->hardness = 50;  // nearly a hard edge
    // The centre floats 0.05 off the surface, so the sphere cuts it in a circle of radius 0.194, a
    // little less than its own 0.2.
    const Vector3 centre{3.5f, 0.5f, 0.05f};
    EXPECT_EQ(s.counter->Count(), 0);
    EXPECT_EQ(brush->PaintAt(centre, Quaternion::Identity()), 1);
    int inside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The surface stands at x = 3, so the same shift is added to the texel. Distances
            // between 0.15 and 0.2 are left unchecked because the brush fades there.
            const float d = (TexelAt(x, y) + Vector3{3, 0, 0} - centre).Magnitude();
            const engine::Color32 c = s.texture->Current()->GetPixel(x, y);
            if (d > 0.2f) {
                EXPECT_EQ(c, kDirt) << x << "," << y;
            }
            if (d < 0.15f) {
                EXPECT_EQ(c, kClean) << x << "," << y;
                ++inside;
            }
        }
    EXPECT_GT(inside, 100);
    const int64_t counted = s.counter->Count();
    // The unchecked band can add texels close enough to clean, so the count may exceed the ones
    // found inside but never fall below them.
    EXPECT_GE(counted, inside);
    EXPECT_EQ(s.counter->RecountCount(), 1) << "painting is counted from the changes";
    s.counter->Recount();
    EXPECT_EQ(s.counter->Count(), counted);
}

TEST_F(PaintSphereTest, SoftEdgesAndOpacityPaintPartway) {
    auto s = MakeSurface(Square());
    auto* brush = MakeBrush(0.3f);
    brush->hardness = 1;
    brush->opacity = 0.5f;
    brush->PaintAt({0.5f, 0.5f, 0}, Quaternion::Identity());
    const auto centre = s.texture->Current()->GetPixel(32, 32);
    // The texel's centre is really 0.258 from the brush centre, still within the radius of 0.3, so
    // it gets some paint but less than the middle.
    const auto rim = s.texture->Current()->GetPixel(32, 48);  // 0.25 from the centre
    EXPECT_GT(centre.r, kDirt.r);
    EXPECT_LT(centre.r, kClean.r);
    EXPECT_GT(rim.r, kDirt.r);
    EXPECT_LT(rim.r, centre.r);
    // A texel exactly halfway would be 170, 155, 140, which is 80 + 95 + 110 = 285 away from
    // clean, while the fixture's threshold of 0.1 allows 25.
    EXPECT_EQ(s.counter->Count(), 0);  // halfway is not clean
}

TEST_F(PaintSphereTest, PerAxisScaleStretchesTheBrushAlongItsTurn) {
    auto s = MakeSurface(Square());
    auto* brush = MakeBrush(0.1f);
    brush->hardness = 50;
    brush->SetScale({3, 1, 1});
    // Turned a quarter about z, the long axis runs along world y.
    brush->PaintAt({0.5f, 0.5f, 0}, Quaternion::Euler(0, 0, 90));
    // Scale multiplies the radius, giving a reach of 0.3 along the long axis and 0.1 across it. If
    // the turn were ignored, these two results would swap.
    EXPECT_EQ(s.texture->Current()->GetPixel(32, 32 + 16), kClean);  // 0.25 along y
    EXPECT_EQ(s.texture->Current()->GetPixel(32 + 16, 32), kDirt);   // 0.25 along x
    // A flat (zero) axis paints nothing instead of dividing by zero.
    s.texture->Replace(dirt, engine::Color::White());
    brush->SetScale({1, 0, 1});
    EXPECT_EQ(brush->PaintAt({0.5f, 0.5f, 0}, Quaternion::Identity()), 0);
    EXPECT_EQ(s.counter->Count(), 0);
}

TEST_F(PaintSphereTest, DisabledPaintablesAreNotPainted) {
    auto s = MakeSurface(Square());
    auto* brush = MakeBrush(0.3f);
    s.paintable->SetEnabled(false);
    EXPECT_EQ(brush->PaintAt({0.5f, 0.5f, 0}, Quaternion::Identity()), 0);
    EXPECT_EQ(s.texture->Current()->GetPixel(32, 32), kDirt);
    s.paintable->SetEnabled(true);
    // The same stroke lands once the paintable is enabled again, so the 0 above came from the
    // disabled state and not from a miss.
    EXPECT_EQ(brush->PaintAt({0.5f, 0.5f, 0}, Quaternion::Identity()), 1);
}

TEST_F(PaintSphereTest, UndoReturnsToTheStoredState) {
    auto s = MakeSurface(Square());
    auto* brush = MakeBrush(0.2f);
    brush->PaintAt({0.3f, 0.3f, 0}, Quaternion::Identity());
    // A copy of the texels, since painting changes the current texture and a pointer into it would
    // show the later strokes.
    const std::vector<engine::Color32> before(s.texture->Current()->Texels(),
                                              s.texture->Current()->Texels() + 64 * 64);
    const int64_t countBefore = s.counter->Count();
    paint::PaintSphere::StoreStates();
    brush->PaintAt({0.6f, 0.6f, 0}, Quaternion::Identity());
    brush->PaintAt({0.7f, 0.4f, 0}, Quaternion::Identity());
    EXPECT_GT(s.counter->Count(), countBefore);
    // One Undo takes back both strokes made since StoreStates, but not the first one, which came
    // before it. That uses up the only stored state, so the second Undo returns false.
    EXPECT_TRUE(s.texture->Undo());
    EXPECT_EQ(s.counter->Count(), countBefore);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), s.texture->Current()->Texels()));
    EXPECT_FALSE(s.texture->Undo());
}

TEST_F(PaintSphereTest, OnlyTheChangedRectangleIsUploaded) {
    auto s = MakeSurface(Square());
    // Empties what setup left behind. A new texture reports all of itself as changed, which would
    // swallow the small rectangle of the stroke.
    s.texture->Current()->TakeChangedRect();
    auto* brush = MakeBrush(0.1f);
    brush->PaintAt({0.25f, 0.75f, 0}, Quaternion::Identity());
    const engine::TexelRect r = s.texture->Current()->TakeChangedRect();
    EXPECT_FALSE(r.Empty());
    // A radius of 0.1 is 6.4 texels, so the stroke is 12.8 across and touches 14 columns or rows
    // at most. Its centre at 0.25, 0.75 falls on texel 16, 48.
    EXPECT_LE(r.width, 14);
    EXPECT_LE(r.height, 14);
    EXPECT_NEAR(r.x + r.width / 2.0, 16, 1.5);
    EXPECT_NEAR(r.y + r.height / 2.0, 48, 1.5);
    EXPECT_TRUE(s.texture->Current()->TakeChangedRect().Empty());
}

TEST_F(PaintSphereTest, ATintGoesOverTheSurfacesOwnColourAndWhiteGivesItBack) {
    auto s = MakeSurface(Square());
    auto* renderer = s.object->GetComponent<engine::MeshRenderer>();
    renderer->sharedMaterial->color = engine::Color(0.8f, 0.1f, 0.1f, 1);  // a red car body
    s.texture->SetMaterialColor(engine::Color(1, 0.5f, 0.5f, 1));
    EXPECT_EQ(renderer->GetMaterial().color, engine::Color(0.8f, 0.05f, 0.05f, 1));
    // The tint multiplies the shared material's colour channel by channel, 0.1 * 0.5 = 0.05. It
    // has to start from that colour each time: white over the already tinted 0.05 would leave 0.05
    // instead of giving 0.1 back.
    s.texture->SetMaterialColor(engine::Color::White());
    EXPECT_EQ(renderer->GetMaterial().color, engine::Color(0.8f, 0.1f, 0.1f, 1));
}

// A mesh whose texture layout puts several places on the same texels (stacked faces,
// tiling, a box with the whole texture on every face) would wash all of them at once and
// count them as one: it is refused as washable, said once, and still drawn.
TEST_F(PaintSphereTest, AMeshWhoseTextureLayoutOverlapsItselfIsNotWashed) {
    auto stacked = std::make_shared<engine::Mesh>();
    for (float z : {0.0f, 1.0f}) {
        // Taken before the four corners are added, so it is the index of the first of them: 0 for
        // the first square and 4 for the second, whose triangles are then 4, 6, 5 and 4, 7, 6.
        const uint32_t base = static_cast<uint32_t>(stacked->positions.size());
        stacked->positions.insert(stacked->positions.end(),
                                  {{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}});
        stacked->uvs.insert(stacked->uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        stacked->indices.insert(stacked->indices.end(),
                                {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    const struct {
        const char* name;
        std::shared_ptr<engine::Mesh> mesh;
    } cases[] = {
        {"Stacked Squares", stacked},
        {"Tiled Square", Square(1.0f, 2.0f)},
        {"Tiled Box", engine::MeshBuilders::Share(engine::MeshBuilders::Box(
                          {1, 1, 0.1f}, {.kind = engine::TextureLayout::Tiled}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        // Made without a mesh so that the object has its name before the overlapping layout is
        // first seen. The report quotes the name, and the search below looks for it.
        auto s = MakeSurface(nullptr);
        s.object->SetName(c.name);
        s.paintable->mesh = c.mesh;
        s.texture->SetTexture(dirt);
        s.texture->SetTexture(dirt);  // set up again, as every level start does
        auto* brush = MakeBrush(0.4f);
        // The brush is centred on or right beside each of the three meshes, so the 0 comes from
        // the refusal and not from a stroke out of reach.
        EXPECT_EQ(brush->PaintAt({0.5f, 0.5f, 0}, Quaternion::Identity()), 0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) ASSERT_EQ(s.texture->Current()->GetPixel(x, y), kDirt);
        EXPECT_EQ(s.counter->Total(), 0);
        EXPECT_EQ(s.counter->Count(), 0);
        EXPECT_EQ(s.texture->Map(), nullptr);
        // Still drawn with its dirt.
        EXPECT_EQ(s.object->GetComponent<engine::MeshRenderer>()->GetMaterial().MainTexture(),
                  s.texture->Current());
        int reports = 0;
        for (const engine::LogLine& line : log.Lines())
            reports += line.text.find(std::string("\"") + c.name + "\" cannot be washed") !=
                       std::string::npos;
        EXPECT_EQ(reports, 1);
        s.object->SetActive(false);
    }
}

// Every face of the washable solids has texels of its own: a brush on one face cleans
// nothing anywhere else, and a brush over the whole object leaves no dirt in any texel the
// renderer reads, the ring around each face's area included (no dirty seams at the edges).
TEST_F(PaintSphereTest, EveryFaceOfASolidWashesOnItsOwnAndWithoutSeams) {
    using engine::MeshBuilders;
    const struct {
        const char* name;
        engine::Mesh mesh;
        Vector3 onFace;  // a point on one face
    } cases[] = {
        {"box", MeshBuilders::Box({1, 1, 1}), {0, 0, -0.5f}},
        {"cylinder", MeshBuilders::Cylinder(0.5f, 1.5f, 24), {0, 0.75f, 0}},
        {"sphere", MeshBuilders::Sphere(0.6f, 24, 16), {0, 0, -0.6f}},
        {"rounded box", MeshBuilders::RoundedBox({1.6f, 0.8f, 1}, 0.15f), {0, 0.4f, 0}},
        {"extrusion",
         MeshBuilders::Extrusion({{-1, 0}, {1, 0}, {1, 0.5f}, {0.2f, 1}, {-1, 0.6f}}, 0.8f),
         {0, 0.25f, -0.4f}},
    };
    // Larger than the fixture's textures, to give each face of a solid more texels. The counter's
    // clean reference stays 64 x 64, so surface and reference differ in size here.
    const auto dirt128 = std::make_shared<engine::Texture2D>(128, 128, kDirt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = MakeSurface(engine::MeshBuilders::Share(c.mesh), dirt128);
        // A mesh that is refused has no map, so this dereference relies on every solid in the list
        // having a layout without overlaps.
        const paint::TexelMap& map = *s.texture->Map();
        ASSERT_FALSE(map.HasOverlaps());
        EXPECT_EQ(s.counter->Total(), map.AreaTexelCount());
        auto* brush = MakeBrush(0.2f);
        brush->hardness = 50;
        ASSERT_EQ(brush->PaintAt(c.onFace, Quaternion::Identity()), 1);
        int64_t cleaned = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                // An owner is 0 for a texel no face uses, and otherwise a patch number starting at
                // 1, so owner 5 means Patches()[4]. Texels of the ring carry the border bit and
                // are skipped here, because the count leaves them out as well.
                const uint32_t owner = map.Owners()[y * 128 + x];
                if (owner == 0 || (owner & paint::TexelMap::kBorderBit)) continue;
                const paint::TexelTriangle& p = map.Patches()[owner - 1];
                // A patch maps texel steps linearly to a place on the mesh. The object is never
                // moved or turned, so that place can be compared directly with the brush's world
                // position.
                const Vector3 at =
                    p.origin + p.perS * static_cast<float>(x) + p.perT * static_cast<float>(y);
                const engine::Color32 texel = s.texture->Current()->GetPixel(x, y);
                if ((at - c.onFace).Magnitude() > 0.21f) {
                    ASSERT_EQ(texel, kDirt) << x << "," << y << " lies elsewhere";
                } else if ((at - c.onFace).Magnitude() < 0.15f) {
                    ASSERT_EQ(texel, kClean) << x << "," << y;
                }
                // Uses the counter's own limit, 0.1 * 255 rounded down to 25, so that the sum can
                // be compared with Count exactly, faded edge texels included.
                cleaned += paint::ChangeCounter::ChannelDistance(texel, kClean) <= 25;
            }
        EXPECT_GT(cleaned, 20);
        EXPECT_EQ(s.counter->Count(), cleaned);

        // No point of these solids is more than about 1.3 from the origin, so a radius of 3 covers
        // them completely, well away from the fading edge.
        brush->radius = 3;
        brush->PaintAt({0, 0, 0}, Quaternion::Identity());
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                // Only unused texels are skipped this time, so the ring has to be clean too,
                // although it is not part of Total.
                if (map.Owners()[y * 128 + x] == 0) continue;
                ASSERT_EQ(s.texture->Current()->GetPixel(x, y), kClean) << x << "," << y;
            }
        EXPECT_EQ(s.counter->Count(), s.counter->Total());
        // The next solid stands in the same place, and PaintAt must again report just one painted
        // surface.
        s.object->SetActive(false);
    }
}

}  // namespace
