/*
 * Checks which texels a sphere brush changes, how strongly, and what the counter, undo and upload
 * rectangle make of it. Most tests put a 64 x 64 dirt texture on a unit square, so a world
 * distance times 64 is a distance in texels. PaintAt then lays the clean texture around a world
 * position and returns 1 when the single surface is painted or 0 when it is left out. Several
 * tests finish with Recount to show that the tally kept during the stroke equals a full count.
 */
#include "paint/paint_sphere.h"

#include <gtest/gtest.h>

#include <cmath>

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
    // The centre floats 0.05 above the square, so the sphere cuts it in a circle of radius
    // sqrt(0.04 - 0.0025), about 0.194. A brush that measured distance in the plane alone would
    // reach too far.
    const Vector3 centre{3.5f, 0.5f, 0.05f};
    EXPECT_EQ(s.counter->Count(), 0);
    EXPECT_EQ(brush->PaintAt(centre, Quaternion::Identity()), 1);
    int inside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float d = (TexelAt(x, y) + Vector3{3, 0, 0} - centre).Magnitude();
            const engine::Color32 c = s.texture->Current()->GetPixel(x, y);
            // Texels between 0.15 and 0.2 are left unchecked, because even a hard brush fades
            // somewhere before its rim.
            if (d > 0.2f) {
                EXPECT_EQ(c, kDirt) << x << "," << y;
            }
            if (d < 0.15f) {
                EXPECT_EQ(c, kClean) << x << "," << y;
                ++inside;
            }
        }
    // Makes sure the loop really tested something: the inner circle has a radius of about 9
    // texels, so roughly 250 lie in it.
    EXPECT_GT(inside, 100);
    const int64_t counted = s.counter->Count();
    // Some texels of the unchecked band may match as well, so the count can be higher than the
    // inner ones alone.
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
    const auto rim = s.texture->Current()->GetPixel(32, 48);  // 0.25 from the centre
    EXPECT_GT(centre.r, kDirt.r);
    EXPECT_LT(centre.r, kClean.r);
    EXPECT_GT(rim.r, kDirt.r);
    EXPECT_LT(rim.r, centre.r);
    // At half opacity the middle is still about 80 + 95 + 110 = 285 away from clean, against a
    // limit of 25.5.
    EXPECT_EQ(s.counter->Count(), 0);  // halfway is not clean
}

TEST_F(PaintSphereTest, PerAxisScaleStretchesTheBrushAlongItsTurn) {
    auto s = MakeSurface(Square());
    auto* brush = MakeBrush(0.1f);
    brush->hardness = 50;
    // With radius 0.1 the brush now reaches 0.3 along its own x axis and 0.1 along the others, so
    // a point 0.25 away tells the two directions apart.
    brush->SetScale({3, 1, 1});
    // Turned a quarter about z, the long axis runs along world y.
    brush->PaintAt({0.5f, 0.5f, 0}, Quaternion::Euler(0, 0, 90));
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
    // The same stroke now lands, so the 0 above came from the disabled component and not from a
    // miss.
    EXPECT_EQ(brush->PaintAt({0.5f, 0.5f, 0}, Quaternion::Identity()), 1);
}

TEST_F(PaintSphereTest, UndoReturnsToTheStoredState) {
    auto s = MakeSurface(Square());
    auto* brush = MakeBrush(0.2f);
    brush->PaintAt({0.3f, 0.3f, 0}, Quaternion::Identity());
    // A copy is needed because later strokes overwrite the texels of the current texture.
    const std::vector<engine::Color32> before(s.texture->Current()->Texels(),
                                              s.texture->Current()->Texels() + 64 * 64);
    const int64_t countBefore = s.counter->Count();
    // One stored state covers both strokes that follow, so a single Undo takes back the two
    // together and a second one finds nothing left.
    paint::PaintSphere::StoreStates();
    brush->PaintAt({0.6f, 0.6f, 0}, Quaternion::Identity());
    brush->PaintAt({0.7f, 0.4f, 0}, Quaternion::Identity());
    // Without a visible gain here, the undo checks would hold even if Undo did nothing.
    EXPECT_GT(s.counter->Count(), countBefore);
    EXPECT_TRUE(s.texture->Undo());
    EXPECT_EQ(s.counter->Count(), countBefore);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), s.texture->Current()->Texels()));
    EXPECT_FALSE(s.texture->Undo());
}

TEST_F(PaintSphereTest, OnlyTheChangedRectangleIsUploaded) {
    auto s = MakeSurface(Square());
    // Taking the rectangle also clears it, so this drops whatever the setup marked as changed.
    s.texture->Current()->TakeChangedRect();
    auto* brush = MakeBrush(0.1f);
    brush->PaintAt({0.25f, 0.75f, 0}, Quaternion::Identity());
    const engine::TexelRect r = s.texture->Current()->TakeChangedRect();
    EXPECT_FALSE(r.Empty());
    // Radius 0.1 is 6.4 texels, so the stroke is 12.8 across and can touch at most 14 columns or
    // rows. Its centre falls at 0.25 * 64 = 16 and 0.75 * 64 = 48.
    EXPECT_LE(r.width, 14);
    EXPECT_LE(r.height, 14);
    EXPECT_NEAR(r.x + r.width / 2.0, 16, 1.5);
    EXPECT_NEAR(r.y + r.height / 2.0, 48, 1.5);
    EXPECT_TRUE(s.texture->Current()->TakeChangedRect().Empty());
}

TEST_F(PaintSphereTest, StackedTextureCoordinatesPaintWhereTheBrushIs) {
    // Two squares, one behind the other, sharing the whole texture: the brush touching
    // only the back one still cleans the shared texels.
    auto mesh = std::make_shared<engine::Mesh>();
    for (float z : {0.0f, 1.0f}) {
        // Indices count from the start of the whole mesh, so the second square's begin at 4.
        const uint32_t base = static_cast<uint32_t>(mesh->positions.size());
        mesh->positions.insert(mesh->positions.end(), {{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}});
        mesh->uvs.insert(mesh->uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        mesh->indices.insert(mesh->indices.end(),
                             {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    auto s = MakeSurface(mesh);
    auto* brush = MakeBrush(0.2f);
    brush->hardness = 50;
    // The front square is 1.0 away, five times the radius, so only the back one can have cleaned
    // the shared texels.
    brush->PaintAt({0.5f, 0.5f, 1.0f}, Quaternion::Identity());
    EXPECT_EQ(s.texture->Current()->GetPixel(32, 32), kClean);
    EXPECT_EQ(s.texture->Current()->GetPixel(2, 2), kDirt);
    const int64_t count = s.counter->Count();
    s.counter->Recount();
    EXPECT_EQ(s.counter->Count(), count);
}

TEST_F(PaintSphereTest, TilingTexturesPaintEveryRepeatTheBrushCovers) {
    auto s = MakeSurface(Square(1.0f, 2.0f));  // the texture repeats twice each way
    auto* brush = MakeBrush(0.1f);
    brush->hardness = 50;
    // One tile is 0.5 wide, so 0.25 maps to texture coordinate 0.5 and texel 32. The matching
    // points in the other tiles are at least 0.5 away, out of reach.
    brush->PaintAt({0.25f, 0.25f, 0}, Quaternion::Identity());  // the middle of the first tile
    EXPECT_EQ(s.texture->Current()->GetPixel(32, 32), kClean);
    EXPECT_EQ(s.texture->Current()->GetPixel(2, 2), kDirt);
    const int64_t count = s.counter->Count();
    s.counter->Recount();
    EXPECT_EQ(s.counter->Count(), count);
}

}  // namespace
