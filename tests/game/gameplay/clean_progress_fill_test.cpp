/*
 * Checks how a cleaned ratio becomes the bar's fill, first as a pure function over boundary
 * values, then through a component stepped in a scene that has no counters.
 */
#include "game/gameplay/clean_progress_fill.h"

#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace {

TEST(CleanProgressFill, EmptyUpToFiveHundredthsThenTheRatio) {
    struct Case {
        float ratio;
        bool completed;
        float fill;
    };
    // The cut-off includes 0.05 itself, which gives 0, while 0.051 passes through unchanged.
    // Completion wins even at ratio 0.
    const Case cases[] = {
        {0.0f, false, 0.0f},     {0.05f, false, 0.0f},    {0.051f, false, 0.051f},
        {0.379f, false, 0.379f}, {0.456f, false, 0.456f}, {1.5f, false, 1.0f},
        {-0.5f, false, 0.0f},    {0.0f, true, 1.0f},      {0.379f, true, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanProgressFill::FillFor(c.ratio, c.completed), c.fill)
            << c.ratio << " " << c.completed;
}

class CleanProgressFillTest : public testing_support::WorldTest {};

TEST_F(CleanProgressFillTest, WithoutCountersTheBarIsEmptyAndInverseFull) {
    auto* object = world().CreateObject("Fill");
    auto* image = object->AddComponent<engine::ui::Image>();
    auto* fill = object->AddComponent<CleanProgressFill>();
    Step();
    EXPECT_EQ(image->FillAmount(), 0.0f);  // no counter: ratio 0
    fill->inverse = true;
    Step();
    EXPECT_EQ(image->FillAmount(), 1.0f);
    // The ratio is still 0 and inverse is off again, so the full bar comes from completion alone.
    fill->GameCompleted(true);
    fill->inverse = false;
    Step();
    EXPECT_EQ(image->FillAmount(), 1.0f);
}

}  // namespace
