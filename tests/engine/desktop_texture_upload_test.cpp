#include "engine/desktop/texture_upload.h"

#include <gtest/gtest.h>

namespace engine::desktop {
namespace {

using Kind = TextureUpload::Kind;

TEST(DesktopTextureUpload, WholeOnceThenOnlyTheChangedRectangleThenNothing) {
    Texture2D t(64, 32);
    const TextureUpload first = PlanTextureUpload(t, false);
    EXPECT_EQ(first.kind, Kind::Whole);
    EXPECT_EQ(first.rect, (TexelRect{0, 0, 64, 32}));
    EXPECT_EQ(first.Bytes(), 64u * 32u * 4u);

    EXPECT_EQ(PlanTextureUpload(t, true).kind, Kind::None);  // nothing moved since

    t.SetPixel(3, 4, {1, 2, 3, 4});
    t.SetPixel(10, 6, {1, 2, 3, 4});
    const TextureUpload strokes = PlanTextureUpload(t, true);
    EXPECT_EQ(strokes.kind, Kind::Region);
    EXPECT_EQ(strokes.rect, (TexelRect{3, 4, 8, 3}));  // both strokes in one rectangle
    EXPECT_EQ(strokes.Bytes(), 8u * 3u * 4u);
    EXPECT_EQ(PlanTextureUpload(t, true).kind, Kind::None);
}

TEST(DesktopTextureUpload, ChangesBeforeTheFirstUploadAreCoveredByIt) {
    Texture2D t(16, 16);
    t.SetPixel(1, 1, {9, 9, 9, 9});
    EXPECT_EQ(PlanTextureUpload(t, false).kind, Kind::Whole);
    // The whole upload already carried that texel: it is not sent again.
    EXPECT_EQ(PlanTextureUpload(t, true).kind, Kind::None);
}

TEST(DesktopTextureUpload, ATextureNoLongerOnTheGpuIsSentWholeEvenIfUnchanged) {
    Texture2D t(8, 8);
    PlanTextureUpload(t, false);
    // e.g. the GPU copy was dropped or belonged to a texture freed at the same address
    EXPECT_EQ(PlanTextureUpload(t, false).kind, Kind::Whole);
}

TEST(DesktopTextureUpload, AFullChangeIsSentWholeAndOutOfRangeMarksAreClipped) {
    Texture2D t(8, 8);
    PlanTextureUpload(t, false);
    t.Fill({0, 0, 0, 255});
    EXPECT_EQ(PlanTextureUpload(t, true).kind, Kind::Whole);

    t.MarkChanged({6, -3, 10, 5});  // a brush hanging over the edge
    const TextureUpload edge = PlanTextureUpload(t, true);
    EXPECT_EQ(edge.kind, Kind::Region);
    EXPECT_EQ(edge.rect, (TexelRect{6, 0, 2, 2}));
    t.MarkChanged({20, 20, 4, 4});  // entirely outside
    EXPECT_EQ(PlanTextureUpload(t, true).kind, Kind::None);
}

}  // namespace
}  // namespace engine::desktop
