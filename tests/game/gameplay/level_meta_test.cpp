// Level definitions and dirty objects: what is collected, switched and painted when a level
// starts, the periodic highlight on scaled time, and the dirty objects of other levels.
#include <gtest/gtest.h>

#include <set>

#include "engine/time.h"
#include "tests/game/gameplay/gameplay_scene_fixture.h"

using engine::Object;
using game::LevelMeta;
using game::ObjectBehaviour;

namespace {

// Checks how a level takes hold of its surfaces, dirt and highlight, and how the dirty objects
// around it show their clean or dirty variant. The level tests load a scene, step it once so that
// the level starts, then change the level's timing fields or the controller's highlight colour and
// read the colour a surface is drawn with. The highlight runs on game time, so these tests steer
// it with the time scale. The dirty-object tests build their own objects in the scene hook and
// call the game's functions on them directly.
class LevelMetaTest : public testing_support::GameplayTest {
  protected:
    // The colour the level's first surface is drawn with now.
    static engine::Color SurfaceColor(const LevelMeta& meta) {
        // Needs a collected surface at index 0, so it can be used only after the level has filled
        // its list.
        return meta.paintableTextures[0]
            ->GetObject()
            .GetComponent<engine::MeshRenderer>()
            ->GetMaterial()
            .color;
    }
};

TEST_F(LevelMetaTest, CollectsSurfacesAndCountersFromActiveChildrenWhenCreated) {
    Object* hidden = nullptr;
    // The hook runs after the levels exist, so `levels[0]` can serve as the parent here.
    BuildScene(1, [&] {
        hidden = Surface("Hidden", &levels[0]->GetObject(), 12);
        // Inactive before the level starts, so the collection must pass it over: one surface and
        // one counter remain, not two.
        hidden->SetActive(false);
    });
    Step();
    LevelMeta& meta = *levels[0];
    ASSERT_EQ(meta.paintableTextures.size(), 1u);
    ASSERT_EQ(meta.allChangeCounters.size(), 1u);
    EXPECT_EQ(meta.paintableTextures[0]->GetObject().Name(), "Surface 1");
}

TEST_F(LevelMetaTest, ADesignersListIsUsedUnchanged) {
    Object* chosen = nullptr;
    BuildScene(1, [&] {
        // Made without a parent, so the level could not have found it among its children; its name
        // in the list shows that the preset list was kept.
        chosen = Surface("Chosen", nullptr, 12);
        // Set before the first frame, because a list that is still empty gets filled from the
        // children.
        levels[0]->paintableTextures = {chosen->GetComponent<paint::PaintableTexture>()};
    });
    Step();
    ASSERT_EQ(levels[0]->paintableTextures.size(), 1u);
    EXPECT_EQ(levels[0]->paintableTextures[0]->GetObject().Name(), "Chosen");
    EXPECT_EQ(levels[0]->allChangeCounters.size(), 1u);  // still collected: it was empty
}

TEST_F(LevelMetaTest, EnablingGivesDirtReferencesAndSwitchesTheLevelsObjects) {
    Object* toEnable = nullptr;
    Object* toDisable = nullptr;
    BuildScene(1, [&] {
        toEnable = world().CreateObject("Hose");
        // Each object starts in the state opposite to the one expected, so both checks need a real
        // switch.
        toEnable->SetActive(false);
        toDisable = world().CreateObject("Chair");
        levels[0]->objectToEnable = {toEnable};
        levels[0]->objectToDisable = {toDisable};
    });
    Step();
    LevelMeta& meta = *levels[0];
    ASSERT_TRUE(meta.dirtyTextureToAssign);
    // The surface is painted with the very texture the level holds, not with an equal copy.
    EXPECT_EQ(meta.paintableTextures[0]->GetTexture(), meta.dirtyTextureToAssign);
    paint::ChangeCounter& counter = *meta.allChangeCounters[0];
    EXPECT_EQ(counter.GetTexture(), clean);
    // The counter has to measure the surface of its own level; without this link its ratio would
    // say nothing about the washing.
    EXPECT_EQ(counter.GetPaintableTexture(), meta.paintableTextures[0].Get());
    EXPECT_FLOAT_EQ(counter.Ratio(), 0);  // all dirt
    // The default interval in seconds between two highlights, which the timing test further down
    // relies on.
    EXPECT_FLOAT_EQ(meta.nextTime, 2);
    EXPECT_TRUE(toEnable->ActiveSelf());
    EXPECT_FALSE(toDisable->ActiveSelf());
}

TEST_F(LevelMetaTest, CompletionPaintsEverySurfaceClean) {
    BuildScene(1);
    Step();
    paint::ChangeCounter& counter = *levels[0]->allChangeCounters[0];
    // A counter with nothing to count would make the ratio meaningless, so the test stops here in
    // that case.
    ASSERT_GT(counter.Total(), 0);
    EXPECT_EQ(counter.Count(), 0);
    // Called directly, without washing anything, so the jump from a count of 0 to a ratio of 1
    // comes from this call alone.
    levels[0]->GameCompleted();
    EXPECT_FLOAT_EQ(counter.Ratio(), 1);
}

TEST_F(LevelMetaTest, TheHighlightStartsOnlyWhenTheIntervalIsStrictlyExceeded) {
    BuildScene(1);
    Step();
    LevelMeta& meta = *levels[0];
    auto color = [&] { return SurfaceColor(meta); };
    controller->highlightColor = engine::Color(1, 0, 0, 1);

    // Time stands still, so "now" equals the last highlight plus a zero interval: not more.
    engine::Time::SetTimeScale(0);
    meta.nextTime = 0;
    // Now is exactly `currentTime + nextTime`, the boundary case. A comparison with "at least"
    // would start the highlight here.
    meta.currentTime = engine::Time::time();
    Step(5);
    EXPECT_FALSE(meta.highlight.IsRunning());
    EXPECT_EQ(color(), engine::Color::White());

    // One frame at normal speed moves the time just past the boundary, and that is enough to start
    // it.
    engine::Time::SetTimeScale(1);
    Step();
    EXPECT_TRUE(meta.highlight.IsRunning());
    EXPECT_EQ(color(), engine::Color(1, 0, 0, 1));
}

TEST_F(LevelMetaTest, TimeScaleZeroFreezesARunningHighlight) {
    BuildScene(1);
    Step();
    LevelMeta& meta = *levels[0];
    auto color = [&] { return SurfaceColor(meta); };
    controller->highlightColor = engine::Color(0, 1, 0, 1);
    meta.nextTime = 100;  // no periodic restarts during the test
    // Started by hand, so the test need not wait for an interval; the tint is there at once,
    // before any step.
    meta.MakeHighlight();
    EXPECT_EQ(color(), engine::Color(0, 1, 0, 1));
    engine::Time::SetTimeScale(0);
    // Far longer than the highlight lasts, so it would have ended if it ran on real time.
    StepSeconds(5);
    EXPECT_EQ(color(), engine::Color(0, 1, 0, 1));
    EXPECT_TRUE(meta.highlight.IsRunning());
    engine::Time::SetTimeScale(1);
    // A little more than the 1.5 s that a highlight takes, all of which is still to run after the
    // freeze.
    StepSeconds(1.6f);
    EXPECT_EQ(color(), engine::Color::White());
    EXPECT_FALSE(meta.highlight.IsRunning());
}

TEST_F(LevelMetaTest, WithTheDefaultIntervalASurfaceIsTintedForOneAndAHalfOfEveryTwoSeconds) {
    BuildScene(1);
    Step();
    LevelMeta& meta = *levels[0];
    controller->highlightColor = engine::Color(0, 0, 1, 1);
    auto tinted = [&] { return SurfaceColor(meta) == engine::Color(0, 0, 1, 1); };
    // The first highlight comes once the first interval has passed.
    StepSeconds(1.9f);
    EXPECT_FALSE(tinted());
    // Together with the 1.9 s above this makes 2.1 s, just past the first interval of 2 s.
    StepSeconds(0.2f);
    EXPECT_TRUE(tinted());
    int tintedFrames = 0;
    // At 60 frames a second, 480 frames are four whole periods of 2 s, so it does not matter where
    // in a period the count begins.
    for (int i = 0; i < 480; ++i) {  // 8 s of steady state
        Step();
        tintedFrames += tinted() ? 1 : 0;
    }
    // 1.5 s of every 2 s is 0.75, or 360 of 480 frames. The tolerance of 0.02 allows about 9
    // frames either way for starts and ends that fall on frame borders.
    EXPECT_NEAR(tintedFrames / 480.0, 0.75, 0.02);
}

// The highlight points at what is left: a surface washed to the level's threshold keeps its
// colours, and once the level is complete no highlight comes (nor stays) over its end.
TEST_F(LevelMetaTest, TheHighlightLeavesWashedSurfacesAndAFinishedLevelAlone) {
    Object* washed = nullptr;
    // A second surface below the level, so that one highlight meets both a dirty and a washed one.
    BuildScene(1, [&] { washed = Surface("Washed", &levels[0]->GetObject(), 12); });
    Step();
    LevelMeta& meta = *levels[0];
    ASSERT_EQ(meta.paintableTextures.size(), 2u);
    const auto colorOf = [](const Object& o) {
        return o.GetComponent<engine::MeshRenderer>()->GetMaterial().color;
    };
    const engine::Color tint(0.5f, 0.7f, 1, 1);
    controller->highlightColor = tint;
    // The share at which a surface counts as washed; the one replaced below lies above it, the
    // untouched one at zero.
    meta.levelCompleteOn = 90;
    washed->GetComponent<paint::PaintableTexture>()->Replace(controller->currentTexture,
                                                             engine::Color::White());
    // Keeps the periodic highlight out of the way, so the one started next is the only one.
    meta.nextTime = 100;
    meta.MakeHighlight();
    EXPECT_EQ(SurfaceColor(meta), tint) << "the dirty surface";
    EXPECT_EQ(colorOf(*washed), engine::Color::White()) << "the washed one";

    // The flag is set by hand because GameCompleted is called directly here, not through the
    // controller.
    controller->isGameCompleted = true;
    meta.GameCompleted();
    // No step lies between, so completion itself has to end the highlight and give the colour
    // back.
    EXPECT_EQ(SurfaceColor(meta), engine::Color::White());
    EXPECT_FALSE(meta.highlight.IsRunning());
    // With this interval several highlights would fall due in the 3 s that follow, so a level that
    // still made them would be caught.
    meta.nextTime = 0.5f;
    StepSeconds(3);
    EXPECT_FALSE(meta.highlight.IsRunning());
    EXPECT_EQ(SurfaceColor(meta), engine::Color::White());
}

// Dirty objects: a clean and a dirty variant; the dirty one has a renderer of its own and a
// child renderer.
class DirtyObjectTest : public testing_support::GameplayTest {
  protected:
    std::vector<engine::Ref<ObjectBehaviour>> objects;
    void Build(int count) {
        // The count is copied into the builder, so it stays valid even if the builder runs after
        // Build has returned.
        BuildScene(1, [&, count] {
            for (int i = 0; i < count; ++i) {
                Object* root = world().CreateObject("Dirty Object " + std::to_string(i + 1));
                auto* b = root->AddComponent<ObjectBehaviour>();
                Object* cleanVariant = world().CreateObject("Clean", root);
                cleanVariant->AddComponent<engine::MeshRenderer>();
                Object* dirtyVariant = world().CreateObject("Dirty", root);
                dirtyVariant->AddComponent<engine::MeshRenderer>();
                // Gives the dirty variant a second renderer one level down, so that the collection
                // has to look at children too.
                world().CreateObject("Part", dirtyVariant)->AddComponent<engine::MeshRenderer>();
                b->cleanObject = cleanVariant;
                b->dirtyObject = dirtyVariant;
                objects.emplace_back(b);
            }
        });
    }
    static bool ShowsClean(const ObjectBehaviour& b) {
        // All three states matter: an object hidden as a whole shows neither clean nor dirt, so
        // both helpers are false for it.
        return b.GetObject().ActiveSelf() && b.cleanObject->ActiveSelf() &&
               !b.dirtyObject->ActiveSelf();
    }
    static bool ShowsDirt(const ObjectBehaviour& b) {
        return b.GetObject().ActiveSelf() && !b.cleanObject->ActiveSelf() &&
               b.dirtyObject->ActiveSelf();
    }
};

TEST_F(DirtyObjectTest, CreatedShowingTheCleanVariant) {
    Build(2);
    for (auto& o : objects) EXPECT_TRUE(ShowsClean(*o));
}

TEST_F(DirtyObjectTest, LevelOneHidesTheFirstAndDirtiesAllOthers) {
    Build(16);
    // The object at index level - 1 is hidden, those before it stay clean and those after it
    // become dirty. For level 1 that hides index 0 and dirties 1 to 15.
    game::SetUpDirtyObjects(objects, 1);
    EXPECT_FALSE(objects[0]->GetObject().ActiveSelf());
    std::set<engine::Texture2D*> drawn;
    for (size_t i = 1; i < objects.size(); ++i) {
        // Stops at the first failure, because the texture checks below make sense only for an
        // object that shows its dirt.
        ASSERT_TRUE(ShowsDirt(*objects[i])) << i;
        ASSERT_TRUE(objects[i]->dirtyTexture);
        drawn.insert(objects[i]->dirtyTexture.get());
        for (auto& r : objects[i]->allMeshes)
            EXPECT_EQ(r->GetMaterial().MainTexture(), objects[i]->dirtyTexture);
    }
    // Random draws may repeat, so fifteen different textures cannot be asked for, just more than
    // one.
    EXPECT_GT(drawn.size(), 1u);  // each object draws its own
}

TEST_F(DirtyObjectTest, LevelSixteenKeepsThePassedLevelsCleanAndHidesTheLast) {
    Build(16);
    // The other end of the same rule: index 15 is hidden, 0 to 14 are passed levels, and none is
    // left to become dirty.
    game::SetUpDirtyObjects(objects, 16);
    for (size_t i = 0; i < 15; ++i) EXPECT_TRUE(ShowsClean(*objects[i])) << i;
    EXPECT_FALSE(objects[15]->GetObject().ActiveSelf());
}

TEST_F(DirtyObjectTest, ARendererFoundTwiceIsListedTwice) {
    Build(1);
    objects[0]->EnableDirtyObject();
    // The dirty variant's own renderer (step 3), then every active renderer below the
    // object: the variant's again and its child's.
    EXPECT_EQ(objects[0]->allMeshes.size(), 3u);
    EXPECT_EQ(objects[0]->meshChildArray.size(), 2u);
}

}  // namespace
