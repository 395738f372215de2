/*
 * Runs ConsentManager's gathering against a simulated consent service and checks the outcome that
 * reaches the completion callback. The service installed last decides the outcome, so
 * InstallConsent comes before GatherConsent. Record appends every completion to results, which
 * lets a test count completions as well as read them.
 */
#include "game/startup/consent_manager.h"

#include <gtest/gtest.h>

#include "engine/time.h"
#include "game/dispatch/thread_dispatcher.h"
#include "sdk/consent/consent_form_overlay.h"
#include "tests/game/startup/startup_fixture.h"

namespace game {
namespace {

namespace consent = sdk::consent;

class ConsentManagerTest : public testing_support::StartupTest {
  protected:
    ConsentManager::OnComplete Record() {
        return [this](consent::ConsentStatus status, std::string message) {
            results.emplace_back(status, std::move(message));
        };
    }
    std::vector<std::pair<consent::ConsentStatus, std::string>> results;
};

TEST_F(ConsentManagerTest, GatheringEndsWithTheStatusAndAMessage) {
    struct Case {
        consent::SimulatedConsentSettings settings;
        consent::ConsentStatus status;
        const char* message;
    } cases[] = {
        {{.inEea = false},
         consent::ConsentStatus::NotRequired,
         "Consent has already been gathered or not required."},
        {{.updateFails = true},
         consent::ConsentStatus::Unknown,
         "The consent information could not be updated."},
        {{.formFails = true},
         consent::ConsentStatus::Required,
         "The consent form could not be loaded."},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so each pass replaces the service and empties results; a
        // size of 1 then proves that this gathering completed exactly once.
        InstallConsent(c.settings);
        results.clear();
        ConsentManager::GatherConsent(false, false, Record());
        Run(0.1f);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].first, c.status);
        EXPECT_EQ(results[0].second, c.message);
        // The flag belongs to the class, not to an instance, so it has to be down again before the
        // next case gathers, after failures too.
        EXPECT_FALSE(ConsentManager::IsFetching);
    }
}

TEST_F(ConsentManagerTest, TheFormStopsTheGameUntilItIsAnsweredAndOneGatheringRunsAtATime) {
    InstallConsent({});
    // Asked before the gathering starts: once it runs, the service's answer may already have come.
    EXPECT_TRUE(ConsentManager::ConsentStillRequired());
    ConsentManager::GatherConsent(true, true, Record());
    ConsentManager::GatherConsent(false, false, Record());  // ignored: one is running
    Run(0.1f);
    consent::ConsentFormOverlay* form = consent::ConsentFormOverlay::Current();
    // ASSERT stops the test here, because form is dereferenced below.
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(ConsentManager::IsFetching);
    form->ConsentToAll();
    Run(0.1f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Two calls passed a callback but only one result arrives: the ignored call's callback is
    // dropped, not queued until the first gathering ends.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].first, consent::ConsentStatus::Obtained);
    EXPECT_EQ(results[0].second, "Consent showed successfully");
    EXPECT_FALSE(ConsentManager::ConsentStillRequired());
}

}  // namespace
}  // namespace game
