// Texels another solid hides, inside it or under a face of it lying on the surface, are
// left out of a counter's area: a crate standing on a counted floor takes its footprint out
// of the floor's count, and the floor is done once what can be seen of it is clean.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/collider.h"
#include "engine/mesh_builders.h"
#include "paint/buried_texels.h"
#include "tests/paint/surface_fixture.h"

namespace {

using engine::MeshBuilders;
using engine::Vector3;

// A 2 m floor facing up on a 64 x 64 texture (3.125 cm a texel), and the crate's 0.5 m
// footprint on it: columns 34..49 and rows 18..33 of the texture, 256 texels.
constexpr Vector3 kCrateOnTheFloor{0.3f, 0.25f, -0.2f};
constexpr int64_t kFootprint = 16 * 16;

bool UnderTheCrate(int x, int y) {
    return x >= 34 && x <= 49 && y >= 18 && y <= 33;
}

class BuriedTexelsTest : public paint_test::SurfaceTest {
  public:
    // A surface on a mesh at a place, with a collider of its own (which never hides it).
    paint_test::Surface Counted(engine::Mesh mesh, Vector3 at) {
        const auto shared = MeshBuilders::Share(std::move(mesh));
        auto s = MakeSurface(shared);
        s.object->GetTransform().SetPosition(at);
        s.object->AddComponent<engine::MeshCollider>(shared);
        return s;
    }
    paint_test::Surface Floor(Vector3 at = {}) {
        return Counted(MeshBuilders::Plane(2, 2, 2, 2), at);
    }
    engine::Object* Solid(Vector3 at) {
        engine::Object* o = world().CreateObject("Solid");
        o->GetTransform().SetPosition(at);
        return o;
    }
    engine::Collider* Crate(Vector3 at, engine::Mesh mesh = MeshBuilders::Box({0.5f, 0.5f, 0.5f})) {
        return Solid(at)->AddComponent<engine::MeshCollider>(MeshBuilders::Share(std::move(mesh)));
    }
    // The surface is counted against every collider there is.
    static void CountAgainstAll(paint_test::Surface& s) {
        std::vector<engine::Ref<engine::Collider>> solids;
        for (engine::Collider* c : engine::Collider::Active()) solids.emplace_back(c);
        s.counter->SetSolids(std::move(solids));
    }
};

// One floor per case, each 10 m from the last.
TEST_F(BuriedTexelsTest, WhatStandsOnTheFloorOrLiesOnItHidesItsFootprint) {
    using Make = std::function<void(BuriedTexelsTest&, Vector3 floor)>;
    const struct {
        std::string name;
        Make solid;
        int64_t hidden;
    } cases[] = {
        {"a crate standing on it", [](auto& t, Vector3 f) { t.Crate(f + kCrateOnTheFloor); },
         kFootprint},
        {"a crate sunk halfway into it",
         [](auto& t, Vector3 f) {
             t.Crate(f + kCrateOnTheFloor - Vector3{0, 0.25f, 0});
         },
         kFootprint},
        {"a crate 3 mm over it",
         [](auto& t, Vector3 f) {
             t.Crate(f + kCrateOnTheFloor + Vector3{0, 0.003f, 0});
         },
         kFootprint},
        {"a crate 2 cm over it",
         [](auto& t, Vector3 f) {
             t.Crate(f + kCrateOnTheFloor + Vector3{0, 0.02f, 0});
         },
         0},
        {"a pot with its bottom left out",
         [](auto& t, Vector3 f) {
             t.Crate(f + kCrateOnTheFloor,
                     MeshBuilders::WithoutFacesTowards(MeshBuilders::Box({0.5f, 0.5f, 0.5f}),
                                                       Vector3::Down()));
         },
         kFootprint},
        {"a box collider standing on it",
         [](auto& t, Vector3 f) {
             t.Solid(f + kCrateOnTheFloor)
                 ->template AddComponent<engine::BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
         },
         kFootprint},
        {"a crate beside it",
         [](auto& t, Vector3 f) {
             t.Crate(f + Vector3{1.5f, 0.25f, 0});
         },
         0},
        {"a trigger standing on it",
         [](auto& t, Vector3 f) { t.Crate(f + kCrateOnTheFloor)->isTrigger = true; }, 0},
        {"a roof over it, facing up",
         [](auto& t, Vector3 f) {
             t.Solid(f + Vector3{0, 1, 0})
                 ->template AddComponent<engine::MeshCollider>(
                     MeshBuilders::Share(MeshBuilders::Plane(2, 2, 1, 1)));
         },
         0},
    };
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 at{x += 10, 0, 0};
        auto floor = Floor(at);
        c.solid(*this, at);
        CountAgainstAll(floor);
        EXPECT_EQ(floor.counter->BuriedCount(), c.hidden);
        EXPECT_EQ(floor.counter->Total(), 64 * 64 - c.hidden);
    }
}

TEST_F(BuriedTexelsTest, TheFloorIsDoneWhenWhatCanBeSeenOfItIsClean) {
    auto floor = Floor();
    Crate(kCrateOnTheFloor);
    CountAgainstAll(floor);
    ASSERT_EQ(floor.counter->Total(), 64 * 64 - kFootprint);
    const uint8_t* counted = floor.counter->CountedArea();
    ASSERT_NE(counted, nullptr);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(counted[y * 64 + x] != 0, !UnderTheCrate(x, y));

    // Washing everything but the footprint finishes the floor.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (!UnderTheCrate(x, y)) floor.texture->Current()->SetPixel(x, y, paint_test::kClean);
    EXPECT_EQ(floor.counter->Count(), floor.counter->Total());
    EXPECT_FLOAT_EQ(floor.counter->Ratio(), 1.0f);

    // A brush that reaches under the crate too never counts what it washes there, and the
    // crate is looked for once, not at every count.
    floor.texture->Replace(dirt, engine::Color::White());
    EXPECT_EQ(floor.counter->Count(), 0);
    const int64_t recounts = floor.counter->RecountCount();
    MakeBrush(50.0f)->PaintAt({0, 0, 0}, engine::Quaternion::Identity());
    EXPECT_EQ(floor.texture->Current()->GetPixel(40, 25), paint_test::kClean);
    EXPECT_EQ(floor.counter->Count(), 64 * 64 - kFootprint);
    EXPECT_EQ(floor.counter->RecountCount(), recounts);  // counted texel by texel
}

// Faces pressed on each other: a counted crate stands on the floor with its back against a
// wall. Its bottom and its back are hidden, and so are its footprint on the floor and the
// wall's.
TEST_F(BuriedTexelsTest, FacesPressedOnEachOtherAreLeftOutOfBoth) {
    auto floor = Floor();
    auto crate =
        Counted(MeshBuilders::Box({0.5f, 0.5f, 0.5f}, {.textureSize = 64}), kCrateOnTheFloor);
    // Its front at z = 0.05, where the crate's back is; rows 34..39 of the floor.
    Crate({0, 0.5f, 0.15f}, MeshBuilders::Box({2, 1, 0.2f}));
    CountAgainstAll(floor);
    CountAgainstAll(crate);
    EXPECT_EQ(floor.counter->BuriedCount(), kFootprint + 6 * 64);
    const int64_t area = crate.counter->BuriedCount() + crate.counter->Total();
    EXPECT_NEAR(static_cast<double>(crate.counter->BuriedCount()) / static_cast<double>(area),
                2.0 / 6.0, 0.02);
}

// Nothing to look at: no solids, or a surface that has no texels.
TEST_F(BuriedTexelsTest, FindsNothingWithoutSolidsOrTexels) {
    const paint::TexelMap map(MeshBuilders::Plane(2, 2, 1, 1), 16, 16);
    EXPECT_TRUE(paint::FindBuriedTexels(map, engine::Matrix4x4::Identity(), {}).empty());
    const engine::Collider* crate = Crate(kCrateOnTheFloor);
    EXPECT_FALSE(paint::FindBuriedTexels(map, engine::Matrix4x4::Identity(), {crate}).empty());
    const paint::TexelMap none(engine::Mesh{}, 16, 16);
    EXPECT_TRUE(paint::FindBuriedTexels(none, engine::Matrix4x4::Identity(), {crate}).empty());
}

}  // namespace
