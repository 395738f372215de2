/*
 * Checks that a surface's count of clean texels stays right through strokes, undo, texture swaps,
 * a change of mesh and direct pixel writes. MakeSurface ties a mesh, a starting texture and a
 * counter together; a test then alters the texture and compares the counter's Count with its
 * Total, the mesh's area in texels. Strokes have to adjust the count as they go, with a full
 * Recount as the yardstick. The later tests cover sums over counters, lookup through an object
 * tree, and the rectangle of changes a texture gathers until it is taken.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/mesh_builders.h"
#include "tests/paint/surface_fixture.h"

namespace {

using engine::Color32;
using paint_test::kClean;
using paint_test::kDirt;
using paint_test::Square;

class ChangeCounterTest : public paint_test::SurfaceTest {};

TEST_F(ChangeCounterTest, MatchesAtTheThresholdBoundary) {
    // Texel differs from the clean reference by `sum` over its four channels.
    struct Case {
        float threshold;
        int sum;
        bool matches;
    };
    // The limit is the threshold times 255, and a sum at or below it matches: 0.1 gives 25.5, so
    // 25 matches and 26 does not, while 0.2 gives 51, which still matches. A negative threshold
    // matches nothing, not even an identical texel.
    const Case cases[] = {
        {0.0f, 0, true},   {0.0f, 1, false},   {0.1f, 25, true},
        {0.1f, 26, false}, {0.2f, 51, true},   {0.2f, 52, false},
        {1.0f, 255, true}, {1.0f, 256, false}, {-0.5f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << " sum " << c.sum);
        // Spread the difference over the channels, most of it on red.
        Color32 texel = kClean;
        int rest = c.sum;
        // Each channel gives up all it holds before the next one is touched. For 256, red drops
        // from 250 to 0 and green from 250 to 244.
        for (uint8_t* ch : {&texel.r, &texel.g, &texel.b, &texel.a}) {
            const int step = std::min(rest, static_cast<int>(*ch));
            *ch = static_cast<uint8_t>(*ch - step);
            rest -= step;
        }
        // A remainder would mean the texel differs by less than the case says. kClean can give up
        // 1005 at most.
        ASSERT_EQ(rest, 0);
        auto start = std::make_shared<engine::Texture2D>(4, 4, texel);
        auto s = MakeSurface(Square(), start, c.threshold);
        EXPECT_EQ(s.counter->Total(), 16);
        EXPECT_EQ(s.counter->Count(), c.matches ? 16 : 0);
        EXPECT_FLOAT_EQ(s.counter->Ratio(), c.matches ? 1.0f : 0.0f);
    }
}

TEST_F(ChangeCounterTest, TexelsOutsideTheMeshAreaNeverCount) {
    // One triangle: the lower-right half of the texture only.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}};
    mesh->indices = {0, 1, 2};
    auto s = MakeSurface(mesh, clean);
    const int64_t total = s.counter->Total();
    // Of the 4096 texels, 2016 have their centre below the diagonal and 64 have it exactly on the
    // line, 2080 together. The upper bound allows 2112, so it does not depend on how the diagonal
    // is shared out.
    EXPECT_GT(total, 8 * 64);
    EXPECT_LT(total, 64 * 64 / 2 + 64 + 1);
    EXPECT_EQ(s.counter->Count(), total);  // clean everywhere, but only the area counts

    // Painting over everything (the upper-left texels get the brush too, where it reaches
    // them) never adds a texel outside the area.
    s.texture->Replace(dirt, engine::Color::White());
    EXPECT_EQ(s.counter->Count(), 0);
    // The farthest corner is about 0.71 from the centre, so a radius of 5 covers the whole
    // triangle in one stroke.
    auto* brush = MakeBrush(5.0f);
    brush->PaintAt({0.5f, 0.5f, 0}, engine::Quaternion::Identity());
    EXPECT_EQ(s.counter->Count(), total);
    EXPECT_EQ(s.counter->Total(), total);
    // A texel well inside the upper-left half was never painted at all.
    EXPECT_EQ(s.texture->Current()->GetPixel(2, 60), kDirt);
}

TEST_F(ChangeCounterTest, ReplaceAllPaintResetsTheCounts) {
    auto s = MakeSurface(Square());
    EXPECT_EQ(s.counter->Count(), 0);
    s.texture->Replace(clean, engine::Color::White());
    EXPECT_EQ(s.counter->Count(), 64 * 64);
    s.texture->Replace(dirt, engine::Color::White());
    EXPECT_EQ(s.counter->Count(), 0);
    // A tint turns the clean texture into something that no longer matches.
    s.texture->Replace(clean, engine::Color(0.5f, 0.5f, 0.5f, 1));
    // Halving 250 gives about 125 in red, green and blue, hundreds away from the reference, which
    // is not tinted along with the surface.
    EXPECT_EQ(s.counter->Count(), 0);
    // A new starting texture starts the counts over too.
    s.texture->Replace(clean, engine::Color::White());
    // The surface is clean again at this point, so a count left over from before would show up as
    // 4096.
    s.texture->SetTexture(dirt);
    EXPECT_EQ(s.counter->Count(), 0);
}

TEST_F(ChangeCounterTest, IncrementalCountsEqualAFullRecountAfterRandomStrokes) {
    std::mt19937 rng(7);
    // Positions run 0.2 past the unit square on every side, so strokes can hang over an edge or
    // miss altogether.
    std::uniform_real_distribution<float> pos(-0.2f, 1.2f), unit(0.0f, 1.0f);
    // Flat, and solids whose faces each have texels of their own with a ring around them.
    const std::shared_ptr<engine::Mesh> meshes[] = {
        Square(),
        std::make_shared<engine::Mesh>(engine::MeshBuilders::RoundedBox({1.0f, 1.0f, 0.1f}, 0.04f)),
        std::make_shared<engine::Mesh>(engine::MeshBuilders::Box({1.0f, 1.0f, 0.1f}))};
    for (float threshold : {0.0f, 0.05f, 0.3f})
        for (size_t m = 0; m < std::size(meshes); ++m) {
            SCOPED_TRACE(testing::Message() << "threshold " << threshold << " mesh " << m);
            const auto earlier =
                paint::PaintableTexture::Live();  // a copy: deactivating edits the list
            // Surfaces from earlier runs share the same world and place, and would take the
            // strokes too if they stayed active.
            for (auto* old : earlier) old->GetObject().SetActive(false);
            auto s = MakeSurface(meshes[m], dirt, threshold);
            if (m != 0)
                s.object->GetTransform().SetPosition({0.5f, 0.5f, 0});  // solids are centred
            auto* brush = MakeBrush(0.1f);
            // Gets a full count out of the way first, so that a later rise in RecountCount can
            // come only from the strokes and undos below.
            s.counter->Recount();
            const int64_t recounts = s.counter->RecountCount();
            for (int stroke = 0; stroke < 300; ++stroke) {
                brush->radius = 0.02f + 0.2f * unit(rng);
                brush->hardness = 0.2f + 4.0f * unit(rng);
                brush->opacity = unit(rng);
                brush->scale = {0.3f + unit(rng), 0.3f + unit(rng), 1};
                brush->blendMode.index = static_cast<int>(rng() % 5);
                brush->blendMode.texture = (rng() % 3 == 0) ? dirt : clean;
                if (rng() % 2 == 0) {  // mostly plain cleaning, so every threshold sees matches
                    brush->blendMode.index = paint::BlendMode::AlphaBlend;
                    brush->blendMode.texture = clean;
                    brush->opacity = 1.0f;
                }
                const engine::Quaternion turn = engine::Quaternion::Euler(0, 0, 360.0f * unit(rng));
                if (rng() % 4 == 0) paint::PaintSphere::StoreStates();
                brush->PaintAt({pos(rng), pos(rng), 0.05f * (unit(rng) - 0.5f)}, turn,
                               rng() % 7 == 0);
                // Undo can come when nothing is stored, or several strokes after the last stored
                // state. The count has to follow the texture back in each case, without a recount.
                if (rng() % 11 == 0) s.texture->Undo();
            }
            // Read before the preview is cleared and compared with a recount made after it, so
            // whatever ClearPreview takes away must not have been counted.
            const int64_t incremental = s.counter->Count();
            EXPECT_EQ(s.counter->RecountCount(), recounts) << "painting must never recount";
            s.texture->ClearPreview();
            s.counter->Recount();
            EXPECT_EQ(incremental, s.counter->Count());
            // At 0 or at the full total the two counts could agree even if strokes were counted
            // wrongly, so the result has to land in between.
            EXPECT_GT(incremental, 0);
            EXPECT_LT(incremental, s.counter->Total());
        }
}

TEST_F(ChangeCounterTest, SumsOverAListOrOverEveryLiveCounter) {
    auto a = MakeSurface(Square(), clean);
    MakeSurface(Square(), dirt);
    std::vector<engine::Ref<paint::ChangeCounter>> onlyA{a.counter};
    EXPECT_EQ(paint::ChangeCounter::SumTotals(onlyA), 4096);
    EXPECT_EQ(paint::ChangeCounter::SumCounts(onlyA), 4096);
    // An empty list sums to 0, whereas the call without an argument takes in both live counters:
    // 4096 + 4096 texels of area, of which only the first surface's are clean.
    EXPECT_EQ(paint::ChangeCounter::SumTotals({}), 0);
    EXPECT_EQ(paint::ChangeCounter::SumTotals(), 8192);
    EXPECT_EQ(paint::ChangeCounter::SumCounts(), 4096);
    // A destroyed counter drops out of both.
    world().Destroy(a.object);
    EXPECT_EQ(paint::ChangeCounter::SumTotals(onlyA), 0);
    // The list drops the counter right after Destroy, through its Ref. The sum over live counters
    // is read only once the world has stepped.
    Step();
    EXPECT_EQ(paint::ChangeCounter::SumTotals(), 4096);
}

}  // namespace

namespace {

class LookupTest : public paint_test::SurfaceTest {};

TEST_F(LookupTest, FindsSurfacesAndCountersOnAnObjectAndItsActiveDescendants) {
    auto* root = world().CreateObject("Level");
    auto a = MakeSurface(Square());
    auto b = MakeSurface(Square());
    auto hidden = MakeSurface(Square());
    a.object->GetTransform().SetParent(&root->GetTransform());
    b.object->GetTransform().SetParent(&a.object->GetTransform());
    hidden.object->GetTransform().SetParent(&root->GetTransform());
    hidden.object->SetActive(false);
    // The tree is Level over a over b, with hidden directly under Level. Results are compared by
    // position, so a parent has to come before its child, and the sizes are asserted first because
    // indexing a shorter vector would read past its end.
    const auto textures = paint::PaintableTexture::FindAll(*root);
    const auto counters = paint::ChangeCounter::FindAll(*root);
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0].Get(), a.texture);
    EXPECT_EQ(textures[1].Get(), b.texture);
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(counters[0].Get(), a.counter);
    EXPECT_EQ(counters[1].Get(), b.counter);
}

TEST_F(LookupTest, ANewMeshStartsTheCountsOver) {
    auto s = MakeSurface(Square());
    s.texture->Replace(clean, engine::Color::White());
    EXPECT_EQ(s.counter->Total(), 64 * 64);
    // Half the square now: the area shrinks once the surface is painted again.
    auto half = std::make_shared<engine::Mesh>();
    half->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    half->uvs = {{0, 0}, {1, 0}, {1, 1}};
    half->indices = {0, 2, 1};
    // A stroke has to follow before Total is read. The texture is already clean and the brush lays
    // clean on clean, so the count must equal the new, smaller total.
    s.paintable->mesh = half;
    auto* brush = MakeBrush(0.1f);
    brush->PaintAt({0.9f, 0.1f, 0}, engine::Quaternion::Identity());
    EXPECT_LT(s.counter->Total(), 64 * 64 / 2 + 64);
    EXPECT_EQ(s.counter->Count(), s.counter->Total());
}

}  // namespace

namespace {

class TextureEditsTest : public paint_test::SurfaceTest {};

TEST_F(TextureEditsTest, WritesPastTheKitAreCountedOnTheNextRead) {
    auto s = MakeSurface(Square());
    EXPECT_EQ(s.counter->Count(), 0);
    // These writes go straight to the pixels after Count has settled at 0. A counter that listened
    // to strokes alone would still say 0.
    s.texture->Current()->SetPixel(3, 4, paint_test::kClean);
    s.texture->Current()->SetPixel(60, 61, paint_test::kClean);
    EXPECT_EQ(s.counter->Count(), 2);
}

TEST(Texture2D, ChangedRectanglesGrowUntilTaken) {
    engine::Texture2D t(16, 8);
    EXPECT_EQ(t.TakeChangedRect(), (engine::TexelRect{0, 0, 16, 8}));  // new: all of it
    EXPECT_FALSE(t.HasPendingUpload());
    t.SetPixel(2, 3, {});
    t.MarkChanged({10, 1, 3, 2});
    t.MarkChanged({14, 6, 9, 9});  // clipped to the texture
    // The result is the smallest rectangle around all three changes: the pixel at 2,3, columns 10
    // to 12 of rows 1 and 2, and the last one cut down to columns 14 and 15 of rows 6 and 7. That
    // spans columns 2 to 15 and rows 1 to 7, so 14 by 7.
    EXPECT_EQ(t.TakeChangedRect(), (engine::TexelRect{2, 1, 14, 7}));
    t.SetPixel(-1, 0, {});  // outside: ignored
    EXPECT_TRUE(t.TakeChangedRect().Empty());
}

}  // namespace
