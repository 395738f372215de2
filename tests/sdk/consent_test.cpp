/*
 * Drives the simulated consent service from request to stored answer and checks what the game can
 * observe. A test installs a service with chosen settings, asks it to update, and waits for the
 * service thread, where the answers are recorded. Where consent is required, a form overlay then
 * takes clicks or an automatic choice, and the result ends up in the default preferences. Waiting
 * for the service thread and stepping frames are separate things, and tests that close a form need
 * both before they look at the outcome.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "sdk/consent/consent.h"
#include "sdk/consent/consent_form_overlay.h"
#include "sdk/consent/simulated_consent.h"
#include "sdk/service_thread.h"
#include "tests/support/world_fixture.h"

namespace sdk::consent {
namespace {

using namespace std::chrono_literals;

// Every answer the service gave, with the thread it came on and the status it showed then.
struct Answers {
    // Guards the three vectors, which grow on the service thread while the test thread counts
    // them. Tests index them without the lock, after Settle has returned.
    std::mutex mutex;
    std::vector<std::optional<FormError>> errors;
    // Read inside the completion, so it shows whether the service had set its status before it
    // answered.
    std::vector<ConsentStatus> statusSeen;
    std::vector<std::thread::id> threads;

    // The three vectors grow together under one lock, so one index describes one answer. The
    // lambda keeps a pointer to this object, which must therefore outlive any completion handed
    // out.
    Completion Record() {
        return [this](std::optional<FormError> error) {
            std::lock_guard lock(mutex);
            errors.push_back(std::move(error));
            statusSeen.push_back(Consent().Status());
            threads.push_back(std::this_thread::get_id());
        };
    }
    size_t Count() {
        std::lock_guard lock(mutex);
        return errors.size();
    }
};

class ConsentTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadScene("Empty", [](engine::World&) {});
    }
    // The reference is taken before the move, because the unique_ptr is empty afterwards.
    // Installing again within a test starts over with a new service, so do not use an earlier
    // reference after that.
    SimulatedConsent& Install(SimulatedConsentSettings settings = {}) {
        auto service = std::make_unique<SimulatedConsent>(std::move(settings));
        SimulatedConsent& s = *service;
        InstallConsent(std::move(service));
        return s;
    }
    // A failed ASSERT here returns from Settle alone; the calling test runs on. No frames are
    // stepped, so overlay work still needs Step.
    static void Settle() { ASSERT_TRUE(ServiceThread::WaitAllIdle(5s)); }
    // Asks for the consent information and waits for the answer.
    ConsentStatus Update(const ConsentRequestParameters& parameters = {}) {
        // Unless the service is silent, each call adds one entry to answers, which the indexes in
        // the tests count on.
        Consent().Update(parameters, answers.Record());
        Settle();
        return Consent().Status();
    }
    // Clicks a widget through the event system, as the mouse does.
    void Click(const std::string& name) {
        engine::Object* target = world().Find(name);
        ASSERT_NE(target, nullptr) << name;
        // Only the centre of the widget is passed on, not the object, so the event system has to
        // find the widget from the position. Press and release go to the same point to make one
        // click.
        const engine::Vector2 at = engine::ui::ScreenRectOf(*target).Center();
        engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
        ASSERT_NE(events, nullptr);
        events->ProcessPointer(engine::ui::kMousePointerId, at, true, false);
        events->ProcessPointer(engine::ui::kMousePointerId, at, false, true);
    }
    std::string StoredPurposes() {
        // The fallback tells a key that was not written from a stored refusal, which is a string
        // of zeros.
        return world().DefaultPrefs().GetString(kPurposeConsentsKey, "<absent>");
    }

    // Shared by all services a test installs, so counts and indexes run on across Install calls.
    Answers answers;
};

TEST_F(ConsentTest, RegionAndDebugGeographyDecideWhetherConsentIsRequired) {
    // The geography override counts only when the list names this device: outside the EEA, the EEA
    // override gives Required for WASHER-DESKTOP but leaves NotRequired when only SOME-PHONE is
    // listed.
    const ConsentDebugSettings eeaOnThisDevice{DebugGeography::EEA, {"WASHER-DESKTOP"}};
    const ConsentDebugSettings eeaElsewhere{DebugGeography::EEA, {"SOME-PHONE"}};
    const ConsentDebugSettings notEeaOnThisDevice{DebugGeography::NotEEA, {"WASHER-DESKTOP"}};
    struct Case {
        bool inEea;
        std::optional<ConsentDebugSettings> debug;
        ConsentStatus expected;
    } cases[] = {
        {true, std::nullopt, ConsentStatus::Required},
        {false, std::nullopt, ConsentStatus::NotRequired},
        {false, eeaOnThisDevice, ConsentStatus::Required},
        {false, eeaElsewhere, ConsentStatus::NotRequired},  // debug settings name other devices
        {true, notEeaOnThisDevice, ConsentStatus::NotRequired},
    };
    for (const Case& c : cases) {
        SimulatedConsentSettings settings;
        settings.inEea = c.inEea;
        Install(settings);
        EXPECT_EQ(Update({.consentDebugSettings = c.debug}), c.expected)
            << "in EEA " << c.inEea << ", debug " << c.debug.has_value();
        // Before any form is answered, ads may be requested only where no consent is needed.
        EXPECT_EQ(Consent().CanRequestAds(), c.expected == ConsentStatus::NotRequired);
    }
}

TEST_F(ConsentTest, AnswersArriveOnTheServiceThreadWithTheNewStatus) {
    Install();
    EXPECT_EQ(Consent().Status(), ConsentStatus::Unknown);
    Update();
    ASSERT_EQ(answers.Count(), 1u);
    EXPECT_FALSE(answers.errors[0].has_value());
    EXPECT_EQ(answers.statusSeen[0], ConsentStatus::Required);
    EXPECT_NE(answers.threads[0], std::this_thread::get_id());
}

TEST_F(ConsentTest, TheFormIsAnOverlayThePlayerClicksAndItsAnswerIsRemembered) {
    Install();
    Update();
    // This completion belongs to the closing of the form, not to its appearance, so the count
    // stays at the one answer from Update until the player clicks.
    Consent().LoadAndShowConsentFormIfRequired(answers.Record());
    Step();
    ConsentFormOverlay* form = ConsentFormOverlay::Current();
    ASSERT_NE(form, nullptr);
    EXPECT_GT(form->GetObject().GetComponent<engine::ui::Canvas>()->sortingOrder, 100);
    EXPECT_EQ(answers.Count(), 1u) << "the form waits for the player";

    Click("Consent");
    // Settle lets the answer arrive, and Step runs a frame before the overlay is expected to be
    // gone.
    Settle();
    Step();
    EXPECT_EQ(ConsentFormOverlay::Current(), nullptr);
    ASSERT_EQ(answers.Count(), 2u);
    EXPECT_FALSE(answers.errors[1].has_value());
    // One digit for each of eleven purposes, all granted.
    EXPECT_EQ(StoredPurposes(), "11111111111");
    EXPECT_TRUE(Consent().CanRequestAds());

    // The next start finds the answer in the default preferences.
    RestartWorld();
    LoadScene("Empty", [](engine::World&) {});
    Install();
    // Update alone reaches Obtained here; no form is shown in this second run.
    EXPECT_EQ(Update(), ConsentStatus::Obtained);
}

TEST_F(ConsentTest, ManagedOptionsStoreThePurposesChosen) {
    Install();
    Update();
    Consent().LoadAndShowConsentFormIfRequired(answers.Record());
    Step();
    Click("Manage Options");
    ASSERT_TRUE(ConsentFormOverlay::Current()->ShowingOptions());
    // The switches start off and each click flips one. Purpose 2 is clicked twice and ends off, so
    // digits 1 and 7 are set: 10000010000.
    for (const char* purpose : {"Purpose 1", "Purpose 2", "Purpose 7", "Purpose 2"}) Click(purpose);
    Click("Confirm Choices");
    Settle();
    EXPECT_EQ(StoredPurposes(), "10000010000");
    EXPECT_EQ(Consent().Status(), ConsentStatus::Obtained);
}

TEST_F(ConsentTest, AutomaticAnswersGoThroughTheSameForm) {
    struct Case {
        FormChoice choice;
        std::string purposes;
        std::string stored;
        ConsentStatus status;
    } cases[] = {
        {FormChoice::AcceptAll, "", "11111111111", ConsentStatus::Obtained},
        {FormChoice::RejectAll, "", "00000000000", ConsentStatus::Obtained},
        {FormChoice::Purposes, "1100001011", "1100001011", ConsentStatus::Obtained},
        {FormChoice::Dismiss, "", "<absent>", ConsentStatus::Required},
    };
    for (const Case& c : cases) {
        // An answer left by the previous case would make Update report Obtained, and no form would
        // be required.
        world().DefaultPrefs().DeleteAll();
        SimulatedConsentSettings settings;
        // With the answer due after 0.5 seconds, the form must still be up at 0.4 and gone at 0.6.
        // The ten digits of the third case are stored as given, not padded to eleven, and a
        // dismissal stores nothing, so consent stays Required.
        settings.form = {.choice = c.choice, .purposes = c.purposes, .afterSeconds = 0.5f};
        Install(settings);
        Update();
        Consent().LoadAndShowConsentFormIfRequired(answers.Record());
        StepSeconds(0.4f);
        EXPECT_NE(ConsentFormOverlay::Current(), nullptr) << "on screen for a moment";
        StepSeconds(0.2f);
        Settle();
        Step();
        EXPECT_EQ(ConsentFormOverlay::Current(), nullptr);
        EXPECT_EQ(StoredPurposes(), c.stored);
        EXPECT_EQ(Consent().Status(), c.status);
    }
}

// Answers add up over the whole test: index 0 and 1 are the failing updates, 2 the good update, 3
// the failed form and 4 the update without internet. The silent service leaves the count at five.
TEST_F(ConsentTest, FailuresAnswerWithAnErrorAndSilenceAnswersNothing) {
    SimulatedConsentSettings failing;
    failing.updateFails = true;
    Install(failing);
    EXPECT_EQ(Update(), ConsentStatus::Unknown);
    ASSERT_EQ(answers.Count(), 1u);
    EXPECT_TRUE(answers.errors[0].has_value());

    // A failed update still knows an answer given on an earlier start.
    world().DefaultPrefs().SetString(kPurposeConsentsKey, "11111111111");
    Install(failing);
    EXPECT_EQ(Update(), ConsentStatus::Obtained);
    // Without this the stored answer would still count, and the form that is meant to fail would
    // not be required.
    world().DefaultPrefs().DeleteAll();

    SimulatedConsentSettings formFails;
    formFails.formFails = true;
    Install(formFails);
    Update();
    Consent().LoadAndShowConsentFormIfRequired(answers.Record());
    Settle();
    ASSERT_EQ(answers.Count(), 4u);
    EXPECT_TRUE(answers.errors[3].has_value());
    EXPECT_EQ(ConsentFormOverlay::Current(), nullptr);

    // Without internet the service cannot be reached: an error, as a failed update.
    platform().reachability = engine::Reachability::NotReachable;
    // Default settings, so the error can come only from the reachability set above.
    Install();
    EXPECT_EQ(Update(), ConsentStatus::Unknown);
    ASSERT_EQ(answers.Count(), 5u);
    EXPECT_TRUE(answers.errors[4].has_value());
    // Restored so that the silent case is not answered with a connection error.
    platform().reachability = engine::Reachability::ReachableViaLocalAreaNetwork;

    SimulatedConsentSettings silent;
    silent.silent = true;
    Install(silent);
    Update();
    StepSeconds(2);
    EXPECT_EQ(answers.Count(), 5u);
}

TEST_F(ConsentTest, LoadedFormsShowOnRequest) {
    Install({.form = {.choice = FormChoice::RejectAll, .afterSeconds = 0}});
    Update();
    std::shared_ptr<ConsentForm> loaded;
    Consent().LoadConsentForm(
        [&](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
            EXPECT_FALSE(error.has_value());
            loaded = std::move(form);
        });
    // The callback writes loaded without a lock, so the test waits here before reading it.
    Settle();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ConsentFormOverlay::Current(), nullptr) << "loading does not show it";
    loaded->Show(answers.Record());
    Step(2);
    Settle();
    // One answer from Update and one from Show; the load callback does not record into answers.
    EXPECT_EQ(answers.Count(), 2u);
    EXPECT_EQ(StoredPurposes(), "00000000000");
}

TEST(ConsentFlagTest, ReadsEveryAnswerAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        FormChoice choice;
    } cases[] = {
        {"accept", true, FormChoice::AcceptAll},     {"reject", true, FormChoice::RejectAll},
        {"error", true, FormChoice::Player},         {"silent", true, FormChoice::Player},
        {"1101", true, FormChoice::Purposes},        {"11111111111", true, FormChoice::Purposes},
        {"111111111111", false, FormChoice::Player}, {"", false, FormChoice::Player},
        {"yes", false, FormChoice::Player},          {"1021", false, FormChoice::Player},
    };
    // A refused text must leave the choice at Player and fill in the error. Up to eleven digits of
    // 0 and 1 pass: 1101 is accepted, twelve ones are too many, and 1021 holds a 2.
    for (const Case& c : cases) {
        SimulatedConsentSettings settings;
        std::string error;
        EXPECT_EQ(ParseConsentFlag(c.text, settings, error), c.ok) << c.text;
        EXPECT_EQ(settings.form.choice, c.choice) << c.text;
        EXPECT_EQ(error.empty(), c.ok) << c.text;
    }
    // In the table "error" gives the same choice as a refused text, so its real effect, a failing
    // update, is checked separately.
    SimulatedConsentSettings settings;
    std::string error;
    ParseConsentFlag("error", settings, error);
    EXPECT_TRUE(settings.updateFails);
}

}  // namespace
}  // namespace sdk::consent
