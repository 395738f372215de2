/*
 * Drives the progress text and the progress bar together from the same painted surfaces and checks
 * that they agree where they should and differ where rounding makes them. Each scene test creates
 * the displays, builds surfaces with a known number of clean texels, hands over the counters or
 * leaves the lists empty, and steps the world before reading anything. The last two tests need no
 * world: they check the defaults of fresh components and the static number helpers.
 */
#include "game/gameplay/clean_progress_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/gameplay/clean_progress_fill.h"
#include "tests/paint/surface_fixture.h"

namespace {

using paint_test::kClean;
using paint_test::kDirt;

// Surfaces of 1000 texels of which a chosen number are clean, and both displays on UI
// objects of their own.
class CleanProgressTest : public paint_test::SurfaceTest {
  protected:
    paint_test::Surface SurfaceWithClean(int cleanTexels) {
        std::vector<engine::Color32> texels(1000, kDirt);
        for (int i = 0; i < cleanTexels; ++i) texels[static_cast<size_t>(i)] = kClean;
        auto start = std::make_shared<engine::Texture2D>(1000, 1, texels);
        auto s = MakeSurface(paint_test::Square(), start);
        // The counter gets an all-clean texture of the same size to compare with, so 456 clean
        // texels out of 1000 come out as a ratio of 0.456.
        s.counter->SetTexture(std::make_shared<engine::Texture2D>(1000, 1, kClean));
        return s;
    }
    void MakeDisplays() {
        auto* textObject = world().CreateObject("Progress Text");
        textObject->AddComponent<engine::ui::Text>();
        text = textObject->AddComponent<CleanProgressText>();
        auto* fillObject = world().CreateObject("Progress Fill");
        fillObject->AddComponent<engine::ui::Image>();
        fill = fillObject->AddComponent<CleanProgressFill>();
    }
    std::string Shown() const { return text->cachedText->text; }
    float Fill() const { return fill->cachedImage->FillAmount(); }

    CleanProgressText* text = nullptr;
    CleanProgressFill* fill = nullptr;
};

TEST_F(CleanProgressTest, TextAndFillFollowTheCleanedShare) {
    struct Case {
        int clean;  // of 1000
        int decimals;
        float percent;
        const char* text;
        float fill;
    };
    // The percentage is truncated, not rounded, to the chosen decimals, and the text stays at its
    // "00%" form up to 5. So 51 texels without decimals read 5 and still show nothing cleaned,
    // while the bar works from the untruncated ratio and already shows 0.051.
    const Case cases[] = {
        {0, 0, 0.0f, "00% CLEANED", 0.0f},    {0, 1, 0.0f, "00% CLEANED", 0.0f},
        {50, 0, 5.0f, "00% CLEANED", 0.0f},   {50, 1, 5.0f, "00% CLEANED", 0.0f},
        {51, 0, 5.0f, "00% CLEANED", 0.051f}, {51, 1, 5.1f, "5.1", 0.051f},
        {55, 1, 5.5f, "5.5", 0.055f},         {999, 1, 99.9f, "99.9", 0.999f},
        {379, 0, 37.0f, "37", 0.379f},        {379, 1, 37.9f, "37.9", 0.379f},
        {456, 0, 45.0f, "45", 0.456f},        {456, 1, 45.6f, "45.6", 0.456f},
        {1000, 1, 100.0f, "100", 1.0f},
    };
    MakeDisplays();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clean << "/1000 with " << c.decimals << " decimals");
        auto s = SurfaceWithClean(c.clean);
        text->counters = {s.counter};
        fill->counters = {s.counter};
        text->decimalPlaces = c.decimals;
        Step();
        EXPECT_EQ(text->GetOverAllPercentage(), c.percent);
        EXPECT_EQ(Shown(), c.text);
        EXPECT_FLOAT_EQ(Fill(), c.fill);
        world().Destroy(s.object);
    }
}

TEST_F(CleanProgressTest, CompletionShowsFullWhateverTheCountersSay) {
    MakeDisplays();
    auto s = SurfaceWithClean(379);
    text->counters = {s.counter};
    fill->counters = {s.counter};
    text->GameCompleted(true);
    fill->GameCompleted(true);
    Step();
    EXPECT_EQ(Shown(), "100% CLEANED");
    EXPECT_EQ(Fill(), 1.0f);
    // Completion changes what is displayed, not what is measured: the stored value is still 37.9
    // cut to 37.
    EXPECT_EQ(text->overAllPercentage, 37.0f);
    // The percentage keeps following the counters after completion.
    s.texture->Replace(clean, engine::Color::White());
    Step();
    EXPECT_EQ(text->overAllPercentage, 100.0f);
    EXPECT_EQ(Shown(), "100% CLEANED");
}

TEST_F(CleanProgressTest, InverseCountsWhatDoesNotMatch) {
    MakeDisplays();
    auto s = SurfaceWithClean(456);
    text->counters = {s.counter};
    fill->counters = {s.counter};
    text->inverse = true;
    fill->inverse = true;
    text->format = "{COUNT} of {TOTAL}: {PERCENT}%";
    Step();
    // 1000 - 456 leaves 544 texels that do not match. Without decimals 54.4 is cut to 54, but the
    // count and the bar keep the exact 544 and 0.544.
    EXPECT_EQ(text->overAllPercentage, 54.0f);
    EXPECT_EQ(Shown(), "544 of 1000: 54%");
    EXPECT_FLOAT_EQ(Fill(), 0.544f);
}

TEST_F(CleanProgressTest, AnEmptyListTotalsEveryLiveCounter) {
    MakeDisplays();
    auto allClean = SurfaceWithClean(1000);
    auto halfClean = SurfaceWithClean(500);
    (void)halfClean;
    Step();
    // The texels are pooled over both surfaces: (1000 + 500) / 2000 is 75%. Neither counter was
    // listed, they are found because they are alive.
    EXPECT_EQ(text->overAllPercentage, 75.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.75f);
    text->counters = {allClean.counter};
    fill->counters = {allClean.counter};
    Step();
    EXPECT_EQ(text->overAllPercentage, 100.0f);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    // The level's list still holds its counter once it is gone: it adds nothing, and the
    // other surfaces in the scene are not counted in its place.
    world().Destroy(allClean.object);
    Step();
    EXPECT_EQ(text->overAllPercentage, 0.0f);
    EXPECT_EQ(Shown(), "00% CLEANED");
    EXPECT_EQ(Fill(), 0.0f);
}

TEST_F(CleanProgressTest, NoCounterAnywhereShowsNothingCleaned) {
    MakeDisplays();
    Step();
    EXPECT_EQ(text->overAllPercentage, 0.0f);
    EXPECT_EQ(Shown(), "00% CLEANED");
    EXPECT_EQ(Fill(), 0.0f);
}

// The components are built directly, without an object or a step, so these are the plain member
// initialisers.
TEST(CleanProgressDefaults, AsANewSceneGetsThem) {
    const CleanProgressText text;
    EXPECT_TRUE(text.counters.empty());
    EXPECT_FALSE(text.inverse);
    EXPECT_EQ(text.decimalPlaces, 0);
    EXPECT_EQ(text.format, "{PERCENT}");
    EXPECT_EQ(text.overAllPercentage, 0.0f);
    EXPECT_FALSE(text.isGameCompleted);
    const CleanProgressFill fill;
    EXPECT_TRUE(fill.counters.empty());
    EXPECT_FALSE(fill.inverse);
    EXPECT_FALSE(fill.isGameCompleted);
}

TEST(CleanProgressTextFormat, PlaceholdersAndNumbers) {
    EXPECT_EQ(CleanProgressText::Compose("{TOTAL}/{TOTAL} {COUNT} {PERCENT}%", 12, 3, 25.0f),
              "12/12 3 25%");
    EXPECT_EQ(CleanProgressText::FormatNumber(45.6f), "45.6");
    EXPECT_EQ(CleanProgressText::FormatNumber(100.0f), "100");
    // Seven significant digits are kept, so the last ones round to 568, and very small values
    // switch to an exponent.
    EXPECT_EQ(CleanProgressText::FormatNumber(12.345678f), "12.34568");
    EXPECT_EQ(CleanProgressText::FormatNumber(0.000001f), "1E-06");
    // Negative decimals keep whole percents; absurd ones never turn the value into NaN.
    EXPECT_EQ(CleanProgressText::Percent(456, 1000, -2), 45.0f);
    // Ten to the power of 400 does not fit in a double. Scaling by it directly would give
    // infinity, and then NaN when dividing back or when the share is 0, as in the zero case below.
    const float many = CleanProgressText::Percent(456, 1000, 400);
    EXPECT_FALSE(std::isnan(many));
    EXPECT_FLOAT_EQ(many, 45.6f);
    EXPECT_EQ(CleanProgressText::Percent(0, 1000, 400), 0.0f);
    // An empty total gives 0 instead of a division by zero.
    EXPECT_EQ(CleanProgressText::Percent(5, 0, 0), 0.0f);
    // Totals near the 64-bit limit divide without overflowing.
    constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
    // The limit is odd, so half of it is just under 50% and must be cut to 49.9.
    EXPECT_EQ(CleanProgressText::Percent(kHuge / 2, kHuge, 1), 49.9f);
    // As doubles, this count and its total round to the same number and would read 100, so the
    // division has to be done more exactly than that.
    EXPECT_EQ(CleanProgressText::Percent(kHuge - 1, kHuge, 0), 99.0f);
    EXPECT_EQ(CleanProgressText::Percent(kHuge, kHuge, 15), 100.0f);
}

}  // namespace
