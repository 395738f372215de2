/*
 * Runs the painter frame by frame on simulated input and judges it by the colour of one texel and
 * by the undo history. Each test sets the painter's flags and a pointer, calls Step, and reads
 * Centre; the ray goes through the middle of the view whatever the pointer's position. Input is
 * shared static state, so it is reset in SetUp and between the cases of a test. UndoStates unwinds
 * the texture as it counts, so the colour has to be read first.
 */
#include "game/gameplay/spray_painter.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "tests/paint/surface_fixture.h"

namespace {

using engine::Input;
using paint_test::kDirt;

// A 1 x 1 surface facing a camera on the centre line, and a painter whose soft brush moves a
// texel only part of the way per paint, so one paint and two can be told apart.
class SprayPainterTest : public paint_test::SurfaceTest {
  protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        Input::Reset();
        Input::Attach(world());
        // The preview needs a mouse, so without one a changed centre can only come from real
        // paint. Simulated buttons still work.
        Input::SetMousePresent(false);
        // The collider takes the same mesh as the surface, so the ray meets the shape that is
        // painted.
        auto mesh = paint_test::Square();
        surface = MakeSurface(mesh);
        surface.object->AddComponent<engine::MeshCollider>(mesh);
        cameraObject = world().CreateObject("Camera");
        // No test assigns painter->camera, which starts out empty, so the painter has to find this
        // camera itself.
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0.5f, 0.5f, -2.0f});
        cameraObject->AddComponent<engine::Camera>();
        auto* painterObject = world().CreateObject("Painter");
        painter = painterObject->AddComponent<SprayPainter>();
        auto* brush = painterObject->AddComponent<paint::PaintSphere>();
        brush->radius = 0.1f;
        brush->opacity = 0.25f;
        brush->blendMode.texture = clean;
    }
    // Reads the texture as it currently appears, which includes a preview that is not kept.
    engine::Color32 Centre() const { return surface.texture->Current()->GetPixel(32, 32); }
    // Counts by undoing until nothing is left, so it leaves the oldest state showing and a second
    // call in a row gives 0.
    int UndoStates() {
        int n = 0;
        while (surface.texture->Undo()) ++n;
        return n;
    }

    paint_test::Surface surface{};
    engine::Object* cameraObject = nullptr;
    SprayPainter* painter = nullptr;
};

TEST(SprayPainterDefaults, AsANewSceneGetsThem) {
    const SprayPainter p;
    EXPECT_FALSE(p.camera);
    EXPECT_EQ(p.spacing, 5.0f);
    // In two's complement -5 is ~4: every bit is set except bit 2.
    EXPECT_EQ(p.layers, -5);  // everything but the ignore-ray-cast layer
    EXPECT_EQ(p.key, 0);      // the primary mouse button
    EXPECT_TRUE(p.storeStates);
    EXPECT_TRUE(p.showPreview);
    EXPECT_EQ(p.fillSpacing, 5.0f);
    EXPECT_FALSE(p.canPaint);
    EXPECT_FALSE(p.isPaintPress);
}

TEST_F(SprayPainterTest, PaintsOnlyWhileBothFlagsAreSet) {
    struct Case {
        bool canPaint, isPaintPress, touch;
        bool paints;
    };
    // The two rows with both flags set, one by touch and one by mouse, are the only ones that
    // expect paint.
    const Case cases[] = {
        {false, false, true, false}, {true, false, true, false}, {false, true, true, false},
        {true, true, true, true},    {true, true, false, true},  {false, true, false, false},
        {true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "canPaint " << c.canPaint << " isPaintPress "
                                        << c.isPaintPress << (c.touch ? " touch" : " mouse"));
        // Puts the dirt back so that paint from the previous row cannot pass for paint from this
        // one.
        surface.texture->Replace(dirt, engine::Color::White());
        painter->canPaint = c.canPaint;
        painter->isPaintPress = c.isPaintPress;
        if (c.touch)
            Input::SetTouch(1, {10, 10});  // anywhere: the painter always aims at the centre
        else
            Input::SetMouseButton(0, true);
        Step();
        EXPECT_EQ(Centre() != kDirt, c.paints);
        Input::Reset();
        // A frame with no pointer lets the painter see the release before the next row presses
        // again.
        Step();
    }
}

TEST_F(SprayPainterTest, EveryReportedTouchPaintsOnceWhateverItsPhase) {
    painter->canPaint = painter->isPaintPress = true;
    for (engine::TouchPhase phase :
         {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Stationary,
          engine::TouchPhase::Ended, engine::TouchPhase::Canceled}) {
        SCOPED_TRACE(testing::Message() << "phase " << static_cast<int>(phase));
        surface.texture->Replace(dirt, engine::Color::White());
        Input::SetTouches({{1, {10, 10}, {}, phase}});
        Step();
        EXPECT_NE(Centre(), kDirt);
        // storeStates is on by default, so one state means one paint, even for a touch that has
        // just ended or was cancelled.
        EXPECT_EQ(UndoStates(), 1);
        Input::Reset();
    }
}

TEST_F(SprayPainterTest, NoPointerNoPaint) {
    painter->canPaint = painter->isPaintPress = true;
    Step(3);
    EXPECT_EQ(Centre(), kDirt);
}

TEST_F(SprayPainterTest, TwoTouchesPaintTwiceAtTheCentre) {
    painter->canPaint = true;
    // Paint needs both flags, so the paint expected below also shows that this call sets the press
    // flag.
    painter->StartPaint(true);
    // Reference: one touch over two frames paints twice.
    Input::SetTouch(1, {10, 10});
    Step(2);
    // Kept before UndoStates takes both paints off again, which also leaves clean dirt for the
    // second half.
    const engine::Color32 twice = Centre();
    EXPECT_EQ(UndoStates(), 2);
    EXPECT_EQ(Centre(), kDirt);

    Input::Reset();
    // The positions are far apart, so matching the reference needs both touches to paint and both
    // to land on the centre.
    Input::SetTouches({{1, {10, 10}}, {2, {900, 500}}});
    Step();
    EXPECT_EQ(Centre(), twice);
    EXPECT_EQ(UndoStates(), 2);
}

TEST_F(SprayPainterTest, TheRayHasNoLengthLimit) {
    cameraObject->GetTransform().SetPosition({0.5f, 0.5f, -5000.0f});
    painter->canPaint = painter->isPaintPress = true;
    Input::SetMouseButton(0, true);
    Step();
    EXPECT_NE(Centre(), kDirt);
}

TEST_F(SprayPainterTest, SurfacesOutsideThePaintersLayersStayDirty) {
    // The default mask leaves this layer out, so the press that paints in the other tests finds
    // nothing to hit.
    surface.object->SetLayer(engine::kIgnoreRaycastLayer);
    painter->canPaint = painter->isPaintPress = true;
    Input::SetMouseButton(0, true);
    Step();
    EXPECT_EQ(Centre(), kDirt);
}

TEST_F(SprayPainterTest, PreviewOnlyWithAMouseAndNoPointer) {
    struct Case {
        bool mouse, showPreview, pointer;
        bool shown;
    };
    const Case cases[] = {
        {true, true, false, true},
        {false, true, false, false},
        {true, false, false, false},
        {true, true, true, false},  // a pointer with painting off: neither preview nor paint
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mouse " << c.mouse << " showPreview " << c.showPreview
                                        << " pointer " << c.pointer);
        // The reset comes first so that it cannot undo the mouse and touch settings of this row.
        // canPaint stays false throughout, so any colour seen is the preview.
        Input::Reset();
        Input::SetMousePresent(c.mouse);
        painter->showPreview = c.showPreview;
        if (c.pointer) Input::SetTouch(1, {10, 10});
        surface.texture->Replace(dirt, engine::Color::White());
        Step();
        EXPECT_EQ(Centre() != kDirt, c.shown);
    }
}

TEST_F(SprayPainterTest, ThePreviewShowsButIsNeverCountedOrKept) {
    Input::SetMousePresent(true);
    surface.texture->Replace(dirt, engine::Color::White());
    surface.counter->SetThreshold(1.0f);  // even a light touch of clean would count
    Step();
    EXPECT_NE(Centre(), kDirt);  // shown
    EXPECT_EQ(surface.counter->Count(), 0);
    // No frame is stepped after this, so disabling the painter must itself take the preview off.
    painter->SetEnabled(false);
    EXPECT_EQ(Centre(), kDirt);  // gone with the painter
    EXPECT_FALSE(surface.texture->CanUndo());
}

}  // namespace

namespace {

class SprayPainterStatesTest : public SprayPainterTest {};

TEST_F(SprayPainterStatesTest, UndoStatesOnlyWhenStoreStatesIsSet) {
    painter->canPaint = painter->isPaintPress = true;
    Input::SetMouseButton(0, true);
    painter->storeStates = false;
    Step();
    EXPECT_NE(Centre(), kDirt);
    EXPECT_FALSE(surface.texture->CanUndo());
    painter->storeStates = true;
    // The button is still held from before. The first frame stored nothing, so the count covers
    // these three frames alone.
    Step(3);
    EXPECT_EQ(UndoStates(), 3);  // one per frame: each frame starts a stroke
}

}  // namespace
