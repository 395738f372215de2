/*
 * Checks how an upload is planned from a texture's changes, and how texels turn into half floats.
 * A Texture2D gathers its changes into one rectangle, and PlanTextureUpload takes that rectangle
 * as it answers Whole, Region or None. The calls therefore depend on their order: each plan sees
 * only what changed since the one before. Its second argument says whether the GPU already holds a
 * copy.
 */
#include "engine/desktop/texture_upload.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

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

    // Columns 3 to 10 and rows 4 to 6 hold both texels, so 8 x 3 texels or 96 bytes go up instead
    // of all 8192.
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
    // This plan leaves no change pending, so the Whole below comes from the false argument alone.
    PlanTextureUpload(t, false);
    // e.g. the GPU copy was dropped or belonged to a texture freed at the same address
    EXPECT_EQ(PlanTextureUpload(t, false).kind, Kind::Whole);
}

TEST(DesktopTextureUpload, AFullChangeIsSentWholeAndOutOfRangeMarksAreClipped) {
    Texture2D t(8, 8);
    PlanTextureUpload(t, false);
    t.Fill({0, 0, 0, 255});
    EXPECT_EQ(PlanTextureUpload(t, true).kind, Kind::Whole);

    // Columns 6 to 15 are cut at 8 and rows -3 to 1 at 0, which leaves 2 x 2 texels.
    t.MarkChanged({6, -3, 10, 5});  // a brush hanging over the edge
    const TextureUpload edge = PlanTextureUpload(t, true);
    EXPECT_EQ(edge.kind, Kind::Region);
    EXPECT_EQ(edge.rect, (TexelRect{6, 0, 2, 2}));
    t.MarkChanged({20, 20, 4, 4});  // entirely outside
    EXPECT_EQ(PlanTextureUpload(t, true).kind, Kind::None);
}

// Half floats back to floats, to check against.
float FromHalf(uint16_t h) {
    // The sign bit is not masked off, so this reads only halves from zero up.
    const int exponent = h >> 10, mantissa = h & 0x3FF;
    // Exponent 0 has no implied leading 1 and counts in steps of 2^-24. Otherwise 0x3A00, with
    // exponent 14 and mantissa 512, gives 1.5 / 2 = 0.75.
    return exponent == 0 ? std::ldexp(static_cast<float>(mantissa), -24)
                         : std::ldexp(1.0f + static_cast<float>(mantissa) / 1024.0f, exponent - 15);
}

TEST(DesktopTextureUpload, HalfFloatsAreTheNearestOnes) {
    // Values outside 0 to 1 are held to that range: -0.5 becomes 0, and 2.0 the half of 1.0.
    const std::pair<float, uint16_t> cases[] = {
        {0.0f, 0x0000},        {1.0f, 0x3C00},        {0.5f, 0x3800},     {0.75f, 0x3A00},
        {-0.5f, 0x0000},       {2.0f, 0x3C00},        {0x1p-14f, 0x0400}, {0x1p-24f, 0x0001},
        {0x1.ffcp-1f, 0x3BFF}, {0x1.fffp-1f, 0x3C00},  // rounds up into the next power of two
    };
    for (const auto& [value, half] : cases) EXPECT_EQ(HalfFloat(value), half) << value;
}

TEST(DesktopTextureUpload, LinearHalfTexelsDecodeColoursAndKeepAlphaAsItStands) {
    // The rectangle read below skips column 0 and is narrower than the texture, so a wrong start
    // or row length would pick other texels.
    Texture2D t(3, 2, Color32{0, 0, 0, 0});
    t.SetPixel(1, 0, {0, 255, 188, 128});
    t.SetPixel(2, 0, {10, 20, 30, 40});
    t.SetPixel(1, 1, {255, 0, 0, 255});
    auto linear = [](int c) {
        const float s = static_cast<float>(c) / 255.0f;
        return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    // The rectangle's texels row by row: (1, 0), (2, 0), (1, 1), (2, 1).
    const std::vector<uint16_t> half = LinearHalfTexels(t, {1, 0, 2, 2});
    const int want[4][4] = {{0, 255, 188, 128}, {10, 20, 30, 40}, {255, 0, 0, 255}, {0, 0, 0, 0}};
    ASSERT_EQ(half.size(), 16u);
    for (int texel = 0; texel < 4; ++texel) {
        for (int channel = 0; channel < 3; ++channel) {
            const float v = linear(want[texel][channel]);
            EXPECT_NEAR(FromHalf(half[texel * 4 + channel]), v, v / 1024 + 1e-7f)
                << "texel " << texel << " channel " << channel;
        }
        EXPECT_NEAR(FromHalf(half[texel * 4 + 3]), want[texel][3] / 255.0f, 1.0f / 2048)
            << "texel " << texel;
    }
}

}  // namespace
}  // namespace engine::desktop
