/*
 * Drives the UI through simulated mouse and touch input and compares what the widgets report with
 * expected results. The fixture builds a fresh event system and canvas on a 1920x1080 screen for
 * each test, and tests place widgets on it by their lower-left corner. Input is set first and then
 * a frame is stepped, so a gesture is a series of frames. Small handler components append lines to
 * one shared journal, which keeps the order of events across objects, and tests empty it between
 * gestures. Layout, edge cover, sliders, scrollbars, buttons and text fields are checked mainly by
 * reading values back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "tests/support/world_fixture.h"

namespace engine::ui {
namespace {

// Shared by the handler components below, so that events of different objects land in one
// sequence. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> journal;

// Writes every pointer event it receives as "<object>.<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& e) override {
        // The cast drops any fraction, and just the horizontal part is written: a move from x 100
        // to 130 gives "drag 30", a purely vertical one would give "drag 0".
        Note("drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

  private:
    void Note(const std::string& what) { journal.push_back(Name() + "." + what); }
};

// Only a click handler: presses fall to it, drags do not.
class ClickOnly : public Component, public IPointerClickHandler {
  public:
    void OnPointerClick(PointerEventData&) override { journal.push_back(Name() + ".click"); }
};

// Only drags, like a scrolling list.
class DragOnly : public Component,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    void OnBeginDrag(PointerEventData&) override { journal.push_back(Name() + ".begin"); }
    // The distance is left out here, unlike in Recorder, so expected lines show who got the drag
    // and not how far it went.
    void OnDrag(PointerEventData&) override { journal.push_back(Name() + ".drag"); }
    void OnEndDrag(PointerEventData&) override { journal.push_back(Name() + ".end"); }
};

class UiTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first, because world() and platform() are used right after
        // it.
        WorldTest::SetUp();
        journal.clear();
        // This size is the basis of the coordinates in the tests. A test that changes it must put
        // it back before relying on them, as the canvas scaling test does.
        platform().width = 1920;
        platform().height = 1080;
        Input::Attach(world());
        world().CreateObject("events")->AddComponent<EventSystem>();
        canvasObject = world().CreateObject("canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    // A widget with its lower-left corner at `min` (canvas units) and the given size.
    Object* Widget(const std::string& name, Vector2 min, Vector2 size, Object* parent = nullptr) {
        // Without a parent the widget goes directly under the canvas. Later siblings lie on top of
        // earlier ones, so the order of Widget calls decides which one gets the pointer.
        Object* o = world().CreateObject(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        // With both anchors and the pivot at the lower-left corner, the anchored position is the
        // widget's own corner and sizeDelta is its full size. For a child, `min` counts from the
        // parent's corner: {0, 0} inside a parent at {200, 200} starts at 200, 200 on the screen.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = min;
        rt->sizeDelta = size;
        // The image is what the pointer hits; handlers on the object do not make it a target by
        // themselves.
        o->AddComponent<Image>();
        return o;
    }
    // Returns the lines so far and leaves the journal empty, so the next check sees just what
    // happened after this call.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    // One call is one frame. Press and release come from `held` changing between calls, so two
    // calls with the same values are a frame in which the pointer rests.
    void Mouse(Vector2 at, bool held) {
        Input::SetMousePosition(at);
        Input::SetMouseButton(0, held);
        Step();
    }

    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

using Lines = std::vector<std::string>;

// The scene is not drawn behind an opaque strip along the top or bottom of the screen (an
// ad banner): only what hides it whole may count, or the player sees a hole.
TEST_F(UiTest, OnlyOpaqueStripsAcrossTheWholeScreenCoverItsEdges) {
    const Vector2 screen{1920, 1080};
    const struct {
        const char* what;
        Vector2 min, size;
        // Applied to the finished strip before measuring; nullptr leaves it plain and opaque.
        std::function<void(Object&)> change;
        // Expected heights in pixels, measured from each edge. A strip at y 940 with height 140
        // reaches 1080, so it covers 140 at the top and 0 at the bottom. The panel overhangs the
        // screen by 10 on each side, yet counts as 1080 and not 1100.
        float bottom, top;
    } cases[] = {
        {"a banner along the top", {0, 940}, {1920, 140}, nullptr, 0, 140},
        {"a banner along the bottom", {0, 0}, {1920, 100}, nullptr, 100, 0},
        {"a panel over the whole screen", {-10, -10}, {1940, 1100}, nullptr, 1080, 1080},
        {"short of the right edge", {0, 940}, {1900, 140}, nullptr, 0, 0},
        {"not at an edge", {0, 500}, {1920, 140}, nullptr, 0, 0},
        {"see-through",
         {0, 940},
         {1920, 140},
         [](Object& o) { o.GetComponent<Image>()->color.a = 0.9f; },
         0,
         0},
        {"a picture (it may have holes)",
         {0, 940},
         {1920, 140},
         [](Object& o) { o.GetComponent<Image>()->sprite = std::make_shared<Sprite>(); },
         0,
         0},
        {"half filled",
         {0, 940},
         {1920, 140},
         [](Object& o) {
             auto* image = o.GetComponent<Image>();
             image->type = ImageType::Filled;
             image->SetFillAmount(0.5f);
         },
         0,
         0},
        {"a switched-off button (drawn see-through)",
         {0, 940},
         {1920, 140},
         [](Object& o) { o.AddComponent<Button>()->interactable = false; },
         0,
         0},
        {"hidden", {0, 940}, {1920, 140}, [](Object& o) { o.SetActive(false); }, 0, 0},
        {"on a canvas switched off",
         {0, 940},
         {1920, 140},
         [&](Object&) { canvas->SetEnabled(false); },
         0,
         0},
    };
    for (const auto& c : cases) {
        // One case switches the canvas off. Switching it on again here keeps the result of a case
        // independent of its place in the table.
        canvas->SetEnabled(true);
        Object* strip = Widget(c.what, c.min, c.size);
        if (c.change) c.change(*strip);
        const EdgeCover cover = OpaqueEdgeCover(world(), screen);
        EXPECT_FLOAT_EQ(cover.bottom, c.bottom) << c.what;
        EXPECT_FLOAT_EQ(cover.top, c.top) << c.what;
        // A strip left behind would count in the next case: after the whole-screen panel, the
        // strip that is too short would report 1080 instead of 0.
        world().Destroy(strip);
        Step();
    }
}

TEST_F(UiTest, PressReleaseAndDragEventsComeInOrder) {
    Widget("pad", {0, 0}, {400, 400})->AddComponent<Recorder>();
    // In "drag" the 30 units from 100 to 130 start the drag and are reported in the same frame,
    // the next 20 follow, and the resting frame writes nothing. The release is still over the pad,
    // so a click comes between up and end. A move of 5 stays under the drag threshold. In the last
    // case the button is already held when the pointer enters, which is no press.
    const struct {
        const char* name;
        std::vector<std::pair<Vector2, bool>> frames;  // mouse position and button per frame
        Lines expected;
    } cases[] = {
        {"tap", {{{100, 100}, true}, {{100, 100}, false}}, {"pad.down", "pad.up", "pad.click"}},
        {"small wobble is no drag",
         {{{100, 100}, true}, {{105, 100}, true}, {{105, 100}, false}},
         {"pad.down", "pad.up", "pad.click"}},
        {"drag",
         {{{100, 100}, true},
          {{130, 100}, true},
          {{150, 100}, true},
          {{150, 100}, true},
          {{150, 100}, false}},
         {"pad.down", "pad.begin", "pad.drag 30", "pad.drag 20", "pad.up", "pad.click", "pad.end"}},
        {"released outside: no click",
         {{{100, 100}, true}, {{900, 900}, true}, {{900, 900}, false}},
         {"pad.down", "pad.begin", "pad.drag 800", "pad.up", "pad.end"}},
        {"pressed outside", {{{900, 900}, true}, {{100, 100}, true}, {{100, 100}, false}}, {}},
    };
    for (const auto& c : cases) {
        // Parks the pointer off the pad with the button up, so that the first held frame of the
        // case is a new press. Whatever this frame writes is thrown away.
        Mouse({1000, 1000}, false);
        Take();
        for (const auto& [at, held] : c.frames) Mouse(at, held);
        EXPECT_EQ(Take(), c.expected) << c.name;
    }
}

TEST_F(UiTest, TopmostWidgetTakesThePointerAndNonTargetsLetItThrough) {
    Object* back = Widget("back", {0, 0}, {400, 400});
    back->AddComponent<Recorder>();
    Object* front = Widget("front", {200, 200}, {400, 400});  // later sibling: on top
    front->AddComponent<Recorder>();
    // Covers 200 to 250 on both axes of the screen, so the press at 220, 220 hits it before its
    // parent.
    Object* label = Widget("label", {0, 0}, {50, 50}, front);  // child of front, no handler
    (void)label;
    const struct {
        Vector2 at;
        // Changes add up from case to case: each set-up starts from the state the previous one
        // left, so the order of the table matters. In the last case `front` is still the first
        // sibling, and so `back` still wins.
        std::function<void()> setup;
        const char* expected;
    } cases[] = {
        {{100, 100}, [] {}, "back"},
        {{300, 300}, [] {}, "front"},  // overlap: the one on top
        {{500, 500}, [] {}, "front"},
        // A child without handlers passes the press up to its parent.
        {{220, 220}, [] {}, "front"},
        // Not a ray-cast target: hits go through to what lies below.
        {{300, 300}, [&] { front->GetComponent<Image>()->raycastTarget = false; }, "back"},
        {{300, 300},
         [&] {
             front->GetComponent<Image>()->raycastTarget = true;
             front->SetActive(false);
         },
         "back"},
        {{300, 300},
         [&] {
             front->SetActive(true);
             front->GetTransform().SetSiblingIndex(0);  // now drawn first, below back
         },
         "back"},
        {{300, 300}, [&] { canvas->sortingOrder = 0; }, "back"},
    };
    for (const auto& c : cases) {
        c.setup();
        Take();
        Mouse(c.at, true);
        Mouse(c.at, false);
        const Lines got = Take();
        // Down, up and click make three lines. This must be an ASSERT, since got[0] on an empty
        // list would read past its end.
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[0], std::string(c.expected) + ".down");
    }
}

TEST_F(UiTest, AHigherCanvasWinsOverTheOneBelow) {
    Widget("low", {0, 0}, {400, 400})->AddComponent<Recorder>();
    Object* overlay = world().CreateObject("overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    Object* top = world().CreateObject("top", overlay);
    // Fills the overlay canvas, so it also lies over `low` at 100, 100, and the sorting order has
    // to decide.
    top->AddComponent<RectTransform>()->Stretch();
    top->AddComponent<Image>();
    top->AddComponent<Recorder>();
    Mouse({100, 100}, true);
    EXPECT_EQ(Take(), (Lines{"top.down"}));
    // Done while `top` is still pressed. The release that follows writes neither "top.up" nor
    // "low.up": the press belonged to `top`, and `low` never had one.
    overlay->SetActive(false);
    Mouse({100, 100}, false);
    Mouse({100, 100}, true);
    // The deactivated overlay hears nothing more; the canvas below takes the next press.
    EXPECT_EQ(Take(), (Lines{"low.down"}));
}

TEST_F(UiTest, DragTakenByAParentEndsTheChildsPressWithoutAClick) {
    Object* list = Widget("list", {0, 0}, {800, 800});
    list->AddComponent<DragOnly>();
    Object* item = Widget("item", {0, 0}, {100, 100}, list);
    item->AddComponent<ClickOnly>();
    // The item has no down or up handler, yet it gets the click, because press and release both
    // fall on it without a drag.
    Mouse({50, 50}, true);
    Mouse({50, 50}, false);
    EXPECT_EQ(Take(), (Lines{"item.click"}));
    Mouse({50, 50}, true);
    // Moves up by 40 but stays inside the item, which ends at 100. The click is therefore missing
    // because the list took the drag, not because the pointer left the item.
    Mouse({50, 90}, true);
    Mouse({50, 90}, false);
    EXPECT_EQ(Take(), (Lines{"list.begin", "list.drag", "list.end"}));
}

TEST_F(UiTest, PointerRecordKeepsItsDeltaLiveAndTouchesHaveTheirOwn) {
    Widget("pad", {0, 0}, {1920, 1080})->AddComponent<Recorder>();
    Input::SetTouch(3, {100, 100});
    Step();
    // Fetched once and kept: the later checks read the same record after further frames, so it
    // must be updated in place and stay readable after the finger lifts.
    auto record = EventSystem::Current()->Pointer(3);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->pressed);
    Input::SetTouch(3, {112, 100});
    Step();
    EXPECT_EQ(record->delta, (Vector2{12, 0}));
    Step();  // the finger rests
    // The delta belongs to the last frame alone. If it kept 12, the resting finger would also add
    // another drag line to the journal.
    EXPECT_EQ(record->delta, (Vector2{0, 0}));
    Input::ReleaseTouch(3);
    Step();
    EXPECT_FALSE(record->pressed);
    EXPECT_EQ(Take(),
              (Lines{"pad.down", "pad.begin", "pad.drag 12", "pad.up", "pad.click", "pad.end"}));
}

TEST_F(UiTest, PointerOverUi) {
    // Has an image but no handler, so being over the UI depends on the graphic and not on whether
    // anything reacts to it.
    Widget("button", {0, 0}, {100, 100});
    Object* hidden = Widget("hidden", {500, 500}, {100, 100});
    hidden->GetComponent<Image>()->raycastTarget = false;
    const struct {
        Vector2 at;
        bool over;
    } cases[] = {{{50, 50}, true}, {{150, 50}, false}, {{550, 550}, false}, {{99.5f, 99.5f}, true}};
    for (const auto& c : cases) {
        Input::SetMousePosition(c.at);
        // The answer reflects the pointer as of the last frame, so the new position needs a step
        // first.
        Step();
        EXPECT_EQ(EventSystem::Current()->IsPointerOverGameObject(), c.over) << c.at.x;
    }
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverGameObject(7));  // no such finger
}

TEST_F(UiTest, CanvasScalesLayoutToTheScreen) {
    canvas->referenceResolution = {960, 540};
    const struct {
        // The reference is 960x540. At 1920x540 the width ratio is 2 and the height ratio 1, so
        // match 0 follows the width and gives 2, while match 1 follows the height and gives 1.
        // Where both ratios agree, the match value makes no difference.
        int width, height;
        float match, scale;
    } cases[] = {{1920, 1080, 0.5f, 2}, {960, 540, 0.5f, 1}, {1920, 540, 0, 2}, {1920, 540, 1, 1}};
    for (const auto& c : cases) {
        platform().width = c.width, platform().height = c.height;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
    }
    platform().width = 1920, platform().height = 1080;  // scale 2
    Object* panel = world().CreateObject("panel", canvasObject);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->anchorMin = {1, 1};  // top-right corner
    rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    // In canvas units the top-right corner sits at 960 - 10, 540 - 20 = 950, 520. Taking off the
    // size gives a lower-left corner at 850, 470, which at scale 2 is pixel 1700, 940 with a size
    // of 200x100.
    rt->anchoredPosition = {-10, -20};
    rt->sizeDelta = {100, 50};
    EXPECT_EQ(rt->ScreenRect(), (Rect{1920 - 220, 1080 - 140, 200, 100}));
    // A stretched child with insets, then a local scale about its pivot.
    Object* inner = world().CreateObject("inner", panel);
    auto* irt = inner->AddComponent<RectTransform>();
    irt->Stretch();
    // Insets are canvas units as well: 10 on each side becomes 20 pixels, which shrinks 200x100 to
    // 160x60. The maximum offset is negative because it points inwards from the top-right corner.
    irt->SetOffsetMin({10, 10});
    irt->SetOffsetMax({-10, -10});
    EXPECT_EQ(irt->ScreenRect(), (Rect{1920 - 200, 1080 - 120, 160, 60}));
    // The centre stays at pixel 1800, 990 while the size halves to 80x30, so the lower-left corner
    // moves to 1760, 975.
    inner->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(irt->ScreenRect(), (Rect{1920 - 160, 1080 - 105, 80, 30}));
}

TEST_F(UiTest, ButtonListenersAndInteractable) {
    Object* o = Widget("button", {0, 0}, {100, 100});
    auto* button = o->AddComponent<Button>();
    int a = 0, b = 0, any = 0;
    Button::AnyPressed().Add([&] { ++any; });  // every press of every button, for its sound
    // The id is kept because removing a single listener needs it.
    const auto idA = button->onClick.AddListener([&] { ++a; });
    button->onClick.AddListener([&] { ++b; });
    Mouse({50, 50}, true);
    Mouse({50, 50}, false);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    button->onClick.RemoveListener(idA);
    button->Press();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    button->interactable = false;
    button->Press();
    Mouse({50, 50}, true);
    Mouse({50, 50}, false);
    EXPECT_EQ(b, 2);
    button->interactable = true;
    button->onClick.RemoveAllListeners();
    // No listener of its own is left, but the press still reaches AnyPressed: the mouse click, the
    // direct press after removing the first listener and this one make 3.
    button->Press();
    EXPECT_EQ(b, 2);
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    EXPECT_EQ(any, 3);  // not the presses while it was not interactable
}

TEST_F(UiTest, SliderClampsRoundsAndNotifiesRealChanges) {
    Object* o = Widget("slider", {0, 0}, {200, 20});
    auto* slider = o->AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // Five calls give four notifications: the second 0.5 changes nothing, 3 and -3 are reported as
    // the clamped 1 and 0, and 0.7 is rounded to 1 before it is reported.
    const struct {
        float set;
        bool whole;
        float value;
    } cases[] = {
        {0.5f, false, 0.5f}, {0.5f, false, 0.5f}, {3, false, 1}, {-3, false, 0}, {0.7f, true, 1}};
    for (const auto& c : cases) {
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.value);
    }
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1, 0, 1}));
    // Must come before the next call, since rounding to whole numbers would not keep 0.25.
    slider->wholeNumbers = false;
    slider->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(heard.size(), 4u);
    // Dragging along it follows the pointer (canvas scale 1 at 1920x1080 with this reference).
    Mouse({50, 10}, true);
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-5f);
    // The slider is 200 wide and starts at 0, so x 150 means 150 / 200 = 0.75.
    Mouse({150, 10}, true);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-5f);
    Mouse({150, 10}, false);
}

TEST_F(UiTest, ScrollbarClampsAndImageFillClamps) {
    Object* o = Widget("bar", {0, 0}, {20, 200});
    auto* bar = o->AddComponent<Scrollbar>();
    // Starts away from both ends, so the 0 and 1 below can come only from clamping.
    bar->SetValue(0.5f);
    bar->SetValue(-3);
    EXPECT_FLOAT_EQ(bar->Value(), 0);
    bar->SetValue(7);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
    auto* image = o->GetComponent<Image>();
    // NaN needs its own handling: both comparisons of a std::clamp are false for it, so it would
    // pass through unchanged instead of becoming 0.
    const struct { float in, out; } fills[] = {{0.5f, 0.5f}, {-1, 0}, {2, 1}, {std::nanf(""), 0}};
    for (const auto& f : fills) {
        image->SetFillAmount(f.in);
        EXPECT_FLOAT_EQ(image->FillAmount(), f.out);
    }
}

TEST_F(UiTest, InputFieldLimitsTextAndReportsEdits) {
    Object* o = Widget("field", {0, 0}, {200, 40});
    auto* field = o->AddComponent<InputField>();
    // Counts characters, not bytes. "Zoë" is three characters but four bytes in UTF-8, so there is
    // still room for the "a" of "abc"; the rest is cut.
    field->characterLimit = 4;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    field->AppendText("x");  // not focused: ignored
    EXPECT_EQ(field->Text(), "");
    Mouse({10, 10}, true);
    Mouse({10, 10}, false);
    ASSERT_TRUE(field->IsFocused());
    field->AppendText("Zoë");
    field->AppendText("abc");
    EXPECT_EQ(field->Text(), "Zoëa");
    field->Backspace();
    EXPECT_EQ(field->Text(), "Zoë");
    // Removes the whole "ë", both of its bytes, and leaves "Zo" and not a broken sequence.
    field->Backspace();
    field->EndEdit();
    // Each accepted edit reports the text after it. The "x" typed without focus left no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zoëa", "Zoë", "Zo"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Zo"}));
    // Works after editing has ended, unlike AppendText, and is cut to the same limit of four.
    field->SetText("Player name");
    EXPECT_EQ(field->Text(), "Play");
}

}  // namespace
}  // namespace engine::ui
