// The rate prompt: its rules on when it may ask (kept across starts), and the overlay that
// asks, answered by the player's buttons or by the simulated player.
#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "sdk/rate_prompt/rate_prompt.h"
#include "sdk/rate_prompt/rate_prompt_overlay.h"
#include "sdk/rate_prompt/rate_prompt_rules.h"
#include "tests/support/world_fixture.h"

namespace {

using sdk::rate_prompt::RateAnswer;
using sdk::rate_prompt::RatePromptOverlay;
using sdk::rate_prompt::RatePromptRules;

// In seconds, the unit of the test's clock.
constexpr int64_t kDay = 24 * 60 * 60;

class RatePromptTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadScene("Scene", [](engine::World&) {});
    }
    // Each call builds new rules that read now when asked. What they remember lies in the
    // preferences, so a new object sees earlier answers.
    RatePromptRules Rules() {
        return RatePromptRules([this] { return now; });
    }
    // Without an answer the overlay waits for the test to press its buttons; with one it answers
    // by itself. The reference is taken before the move, because the unique_ptr is empty
    // afterwards.
    RatePromptOverlay& Install(std::optional<RateAnswer> answer) {
        auto overlay =
            std::make_unique<RatePromptOverlay>(sdk::rate_prompt::RatePromptOverlayOptions{
                .automaticAnswer = answer, .clock = [this] { return now; }});
        RatePromptOverlay& ref = *overlay;
        sdk::rate_prompt::InstallRatePrompt(std::move(overlay));
        closedListener = ref.Closed().Add([this] { ++closed; });
        return ref;
    }
    void Click(const char* name) {
        engine::Object* o = world().Find(name);
        ASSERT_TRUE(o) << name;
        // Presses the component directly, without a pointer, so the button's place on the screen
        // plays no part.
        o->GetComponent<engine::ui::Button>()->Press();
    }

    int64_t now = 1'700'000'000;
    int closed = 0;
    engine::ListenerId closedListener = 0;
};

TEST_F(RatePromptTest, NotNowWaitsThreeDaysAndARatingIsForever) {
    RatePromptRules rules = Rules();
    engine::Preferences& prefs = world().Prefs();
    EXPECT_TRUE(rules.MayShow(prefs));
    rules.Record(prefs, RateAnswer::NotNow);
    // Three days are 259,200 seconds: at 259,199 the prompt must still wait, and at 259,200 it may
    // ask.
    now += 3 * kDay - 1;
    EXPECT_FALSE(rules.MayShow(prefs));
    now += 1;
    EXPECT_TRUE(rules.MayShow(prefs));

    // The clock stood three days after the answer, so this puts it seven days before it.
    now -= 10 * kDay;  // a clock set back before the "not now" waits too
    EXPECT_FALSE(rules.MayShow(prefs));

    rules.Record(prefs, RateAnswer::Rate);
    // A rating has no waiting time that could run out, unlike "not now".
    now += 1000 * kDay;
    EXPECT_FALSE(rules.MayShow(prefs));
}

TEST_F(RatePromptTest, TheAnswersAreKeptAcrossStarts) {
    // The rules object is a temporary, so after the restart only the preferences can still hold
    // the answer. The world is asked for them anew each time, since RestartWorld replaces it.
    Rules().Record(world().Prefs(), RateAnswer::NotNow);
    RestartWorld();
    EXPECT_FALSE(Rules().MayShow(world().Prefs()));
    now += 4 * kDay;
    EXPECT_TRUE(Rules().MayShow(world().Prefs()));
}

TEST_F(RatePromptTest, ADamagedStoredTimeIsReportedAndTheRuleLetsThePromptAsk) {
    world().Prefs().SetString(RatePromptRules::kNotNowKey, "soon");
    engine::LogCapture log;
    // A time that cannot be read counts as no "not now" at all, so the damage does not silence the
    // prompt.
    EXPECT_TRUE(Rules().MayShow(world().Prefs()));
    EXPECT_TRUE(log.Contains("rate: the stored \"not now\" time 'soon'"));
}

TEST_F(RatePromptTest, TheOverlaySitsAboveEverythingAndSurvivesASceneLoad) {
    RatePromptOverlay& prompt = Install(std::nullopt);
    prompt.Show();
    prompt.Show();  // once is enough
    ASSERT_TRUE(prompt.IsShowing());
    // The second Show must not build a second overlay, so there is still one canvas.
    EXPECT_EQ(world().FindObjectsOfType<engine::ui::Canvas>().size(), 1u);
    engine::Object* root = world().Find(RatePromptOverlay::kRootName);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetComponent<engine::ui::Canvas>()->sortingOrder,
              RatePromptOverlay::kSortingOrder);
    // The overlay has to outlive the scene it was shown in, with its buttons still there.
    LoadScene("Other", [](engine::World&) {});
    EXPECT_TRUE(prompt.IsShowing());
    EXPECT_TRUE(world().Find(RatePromptOverlay::kNotNowButton));
}

TEST_F(RatePromptTest, ThePlayerRatesWithAtLeastOneStar) {
    RatePromptOverlay& prompt = Install(std::nullopt);
    prompt.Show();
    EXPECT_FALSE(world()
                     .Find(RatePromptOverlay::kRateButton)
                     ->GetComponent<engine::ui::Button>()
                     ->IsInteractable());
    // Calls Answer directly, past the disabled button, so the overlay itself has to refuse a
    // rating without stars. The closed count of 1 further down shows that this attempt signalled
    // nothing.
    prompt.Answer(RateAnswer::Rate);  // no stars yet: nothing happens
    EXPECT_TRUE(prompt.IsShowing());
    Click("Rate Prompt Star 4");
    EXPECT_EQ(prompt.Stars(), 4);
    engine::LogCapture log;
    Click(RatePromptOverlay::kRateButton);
    EXPECT_FALSE(prompt.IsShowing());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.Contains("rate: rated 4 stars"));
    EXPECT_FALSE(prompt.MayShow());
    // IsShowing turns false at once, but the overlay's object is looked for only after another
    // frame.
    Step();
    EXPECT_FALSE(world().Find(RatePromptOverlay::kRootName));
}

TEST_F(RatePromptTest, NotNowClosesAndKeepsThePromptAwayForThreeDays) {
    RatePromptOverlay& prompt = Install(std::nullopt);
    prompt.Show();
    Click(RatePromptOverlay::kNotNowButton);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(prompt.MayShow());
    now += 3 * kDay;
    EXPECT_TRUE(prompt.MayShow());
}

TEST_F(RatePromptTest, TheSimulatedPlayerAnswersAfterAMomentEvenWithTimeStopped) {
    struct Case {
        RateAnswer answer;
        bool mayShowAfter;
    } cases[] = {{RateAnswer::NotNow, false}, {RateAnswer::Rate, false}};
    for (const Case& c : cases) {
        // Each case starts with clean preferences, as the answer of the one before would still be
        // stored.
        world().Prefs().DeleteAll();
        closed = 0;
        RatePromptOverlay& prompt = Install(c.answer);
        // With the scale at 0 scaled time stands still, so the prompt has to count its delay in
        // unscaled time. It must still be open at 1.4 seconds and closed at 1.6.
        engine::Time::SetTimeScale(0);
        prompt.Show();
        StepSeconds(1.4f);
        EXPECT_TRUE(prompt.IsShowing());
        StepSeconds(0.2f);
        EXPECT_FALSE(prompt.IsShowing());
        EXPECT_EQ(closed, 1);
        // A "not now" leaves this key unwritten or 0. MayShow is false in both cases, but for
        // different reasons: the three days have not passed, or a rating was given.
        EXPECT_EQ(world().Prefs().GetInt(RatePromptRules::kRatedKey),
                  c.answer == RateAnswer::Rate ? 1 : 0);
        EXPECT_EQ(prompt.MayShow(), c.mayShowAfter);
        // The time scale is global, so it is put back for whatever runs next.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(RatePromptTest, WithNothingInstalledASimulatedPromptSaysNotNow) {
    // Nothing is installed in this test, so this call has to supply a prompt of its own that
    // answers without a player.
    sdk::rate_prompt::RatePromptService& prompt = sdk::rate_prompt::RatePrompt();
    EXPECT_TRUE(prompt.MayShow());
    const auto id = prompt.Closed().Add([this] { ++closed; });
    prompt.Show();
    StepSeconds(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(prompt.MayShow());
    // The listener points into this fixture, so it is taken off before the test object goes away.
    prompt.Closed().Remove(id);
}

TEST_F(RatePromptTest, ReplacingThePromptWhileItIsOpenTakesItsOverlayAway) {
    Install(std::nullopt).Show();
    ASSERT_TRUE(world().Find(RatePromptOverlay::kRootName));
    // Installing null while the prompt is open removes its overlay by the next frame. No answer
    // was given, so Closed is not signalled and the count stays 0.
    sdk::rate_prompt::InstallRatePrompt(nullptr);
    Step();
    EXPECT_FALSE(world().Find(RatePromptOverlay::kRootName));
    EXPECT_EQ(closed, 0);
}

}  // namespace
