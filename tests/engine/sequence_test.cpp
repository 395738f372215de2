/*
 * Checks how sequences and delayed calls advance as the world is stepped frame by frame. A small
 * component appends a word to a list at each point its code reaches, and the tests step the world,
 * then compare that list. The time scale is set through static functions, so a test that goes on
 * after changing it sets it back to 1 first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time.h"
#include "engine/world.h"
#include "tests/support/world_fixture.h"

namespace {

class Timed : public engine::Component {
  public:
    std::vector<std::string> marks;
    engine::SequenceHandle handle;

    // The first mark comes before any wait, so it is recorded inside StartSequence, with no frame
    // stepped.
    engine::Sequence Scaled() {
        marks.push_back("begin");
        co_await engine::Wait(1.0f);
        marks.push_back("scaled");
    }
    engine::Sequence Unscaled() {
        co_await engine::WaitUnscaled(1.0f);
        marks.push_back("unscaled");
    }
    // Waits before it marks: starting adds nothing and each frame adds one tick. It has no end of
    // its own, so it runs until something stops it.
    engine::Sequence Loop() {
        for (;;) {
            co_await engine::NextFrame();
            marks.push_back("tick");
        }
    }
    void Ping() { marks.push_back("ping"); }
    void Pong() { marks.push_back("pong"); }
};

class SequenceTest : public testing_support::WorldTest {
  protected:
    Timed* Make() { return world().CreateObject("timed")->AddComponent<Timed>(); }
};

TEST_F(SequenceTest, ScaledAndUnscaledWaitsAgainstTimeScale) {
    struct Case {
        float timeScale;
        bool scaledDone;
        bool unscaledDone;
    };
    // After 1.05 real seconds, scaled time has moved 1.05, 0, 0.525 and 2.1 seconds in turn, so
    // the one-second scaled wait ends only at scales 1 and 2. The unscaled wait ends in all four.
    for (const Case c : {Case{1, true, true}, Case{0, false, true}, Case{0.5f, false, true},
                         Case{2, true, true}}) {
        Timed* t = Make();
        engine::Time::SetTimeScale(c.timeScale);
        t->StartSequence(t->Scaled());
        t->StartSequence(t->Unscaled());
        EXPECT_EQ(t->marks, std::vector<std::string>{"begin"}) << "runs to its first wait at once";
        StepSeconds(1.05f);
        auto has = [&](const char* m) {
            return std::find(t->marks.begin(), t->marks.end(), m) != t->marks.end();
        };
        EXPECT_EQ(has("scaled"), c.scaledDone) << "time scale " << c.timeScale;
        EXPECT_EQ(has("unscaled"), c.unscaledDone) << "time scale " << c.timeScale;
        world().Destroy(&t->GetObject());
        engine::Time::SetTimeScale(1);
        // Destruction takes effect at the end of a frame, so this step clears the old object
        // before the next case.
        Step();
    }
}

TEST_F(SequenceTest, StopByHandleWithComponentAndOnDeactivation) {
    Timed* t = Make();
    engine::SequenceHandle loop = t->StartSequence(t->Loop());
    Step(3);
    EXPECT_EQ(t->marks.size(), 3u);
    EXPECT_TRUE(loop.IsRunning());
    t->StopSequence(loop);
    EXPECT_FALSE(loop.IsRunning());
    Step(3);
    EXPECT_EQ(t->marks.size(), 3u);

    // Deactivating the object stops its sequences; disabling the component does not.
    engine::SequenceHandle again = t->StartSequence(t->Loop());
    // The tick count goes from 3 to 4 here, showing that the disabled component's loop still runs.
    t->SetEnabled(false);
    Step();
    EXPECT_EQ(t->marks.size(), 4u);
    // Unlike Destroy below, deactivation stops the sequence at once, before another frame is
    // stepped.
    t->GetObject().SetActive(false);
    EXPECT_FALSE(again.IsRunning());
    Step();
    EXPECT_EQ(t->marks.size(), 4u);

    // Nothing starts on an inactive object.
    EXPECT_FALSE(t->StartSequence(t->Loop()).IsRunning());

    t->GetObject().SetActive(true);
    engine::SequenceHandle last = t->StartSequence(t->Loop());
    world().Destroy(t);
    EXPECT_TRUE(last.IsRunning());  // until the end of the frame
    Step();
    EXPECT_FALSE(last.IsRunning());
}

TEST_F(SequenceTest, DelayedCallsRunOnceOnScaledTimeAndCanBeCancelled) {
    Timed* t = Make();
    // Queued first but due later: 0.3 seconds falls between the two delays, so only Ping has run
    // by then.
    t->Invoke(&Timed::Pong, 0.5f);
    t->Invoke(&Timed::Ping, 0.25f);
    EXPECT_TRUE(t->IsInvoking(&Timed::Ping));
    StepSeconds(0.3f);
    EXPECT_EQ(t->marks, std::vector<std::string>{"ping"});
    EXPECT_FALSE(t->IsInvoking(&Timed::Ping));
    EXPECT_TRUE(t->IsInvoking(&Timed::Pong));
    t->CancelInvoke(&Timed::Pong);
    // Goes well past Pong's 0.5 seconds, so a call that survived the cancel would show up in the
    // marks.
    StepSeconds(1);
    EXPECT_EQ(t->marks, std::vector<std::string>{"ping"});

    engine::Time::SetTimeScale(0);
    // A second at scale 0 uses up none of the 0.1 second delay; the 0.2 seconds at scale 1 then
    // complete it.
    t->Invoke(&Timed::Ping, 0.1f);
    StepSeconds(1);
    EXPECT_EQ(t->marks.size(), 1u) << "scaled time stands still";
    engine::Time::SetTimeScale(1);
    StepSeconds(0.2f);
    EXPECT_EQ(t->marks.size(), 2u);

    t->Invoke(&Timed::Ping, 0.1f);
    world().Destroy(&t->GetObject());
    // Twenty frames of 1/60 second are about 0.33 seconds, well past the 0.1 second delay.
    Step(20);  // a destroyed component's calls never run (ASan would catch a use after free)
}

TEST_F(SequenceTest, TimeCountsFramesAndClampsNegativeScale) {
    Step(10);
    EXPECT_EQ(engine::Time::frameCount(), 10);
    EXPECT_NEAR(engine::Time::time(), 10.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(engine::Time::smoothDeltaTime(), 1.0f / 60.0f, 1e-6f);
    // A negative scale is stored as 0, so the next frame has no scaled time but still its full
    // 1/60 second unscaled.
    engine::Time::SetTimeScale(-3);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Step();
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);
}

}  // namespace
