/*
 * Runs the whole consent flow of the start-up scene, from the settled configuration through the
 * consent service and its form to the loading of ads. StartConsentFlow triggers it through the
 * facade, and the outcome is read from the UMP manager, the facade, the stored preferences, the
 * analytics lines and the log. Two stores matter: the default preferences hold the purpose string
 * and the game's own hold the personalised-ads answer. Whatever the service does, each flow has to
 * end in an ads report, or the game would not leave its first scene.
 */
#include "game/startup/ump_manager.h"

#include <gtest/gtest.h>

#include "engine/world.h"
#include "game/progress/preference_keys.h"
#include "sdk/consent/consent.h"
#include "tests/game/startup/startup_fixture.h"

namespace game {
namespace {

namespace consent = sdk::consent;
using consent::FormChoice;
using testing_support::StartupTest;

// A consent service that takes the player's answer but will not let ads be requested.
class RefusingConsent : public consent::SimulatedConsent {
  public:
    using SimulatedConsent::SimulatedConsent;
    // Overriding this alone leaves the form and its answer working, so the flow reaches the check
    // for ad requests and fails only there.
    bool CanRequestAds() const override { return false; }
};

class UmpManagerTest : public StartupTest {
  protected:
    // The consent form answers itself at once.
    static consent::SimulatedConsentSettings Answering(FormChoice choice,
                                                       std::string purposes = "") {
        consent::SimulatedConsentSettings s;
        s.form = {.choice = choice, .purposes = std::move(purposes), .afterSeconds = 0};
        return s;
    }
    // The default of -1 stands for an absent key, so a stored 0, a refusal, can be told from no
    // answer at all.
    int AdsPersonalized() { return world().Prefs().GetInt(prefkeys::kAdsPersonalized, -1); }
};

TEST_F(UmpManagerTest, ThePurposeStringDecidesPersonalisedAdsAndAnalyticsStorage) {
    using sdk::analytics::ConsentStatus;
    using sdk::analytics::ConsentType;
    // Character n of the string is purpose n. "11" gives datastore but not personalised ads, so
    // datastore needs nothing beyond the first two characters, while personalised ads need more. A
    // short string is valid input: the positions past its end count as refused.
    struct Case {
        const char* purposes;
        bool personalised;
        int storedPersonalised;  // -1: left absent
        bool datastore;
        const char* event;
    } cases[] = {
        {"1111111111", true, 1, true, "ConsentForm_Granted"},
        {"1100001011", false, 0, true, "ConsentForm_Denied"},
        {"0000000000", false, 0, false, "ConsentForm_Denied"},
        {"1111011011", true, 1, true, "ConsentForm_Granted"},  // purpose 5 is not asked for...
        {"1110111011", false, 0, true, "ConsentForm_Denied"},  // ...purpose 4 is
        {"11", false, 0, true, "ConsentForm_Denied"},          // the rest counts as not granted
    };
    // Started once for all cases, so the recorded lines pile up from case to case; this is why the
    // loop compares counts with those taken before each flow.
    StartAnalytics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purposes);
        // Both stores are cleared so that every case is a first start. A purpose string left by
        // the case before would count as consent already obtained, and no form would open.
        world().Prefs().DeleteKey(prefkeys::kAdsPersonalized);
        world().DefaultPrefs().DeleteAll();
        InstallConsent(Answering(FormChoice::Purposes, c.purposes));
        ads->personalizedAds = false;
        const int sentBefore = Sent(c.event), shownBefore = Sent("ConsentForm_Shown");
        engine::LogCapture log;
        StartConsentFlow();

        EXPECT_EQ(ump->isAdPersonalized, c.personalised);
        EXPECT_EQ(AdsPersonalized(), c.storedPersonalised);
        EXPECT_EQ(ump->datastore, c.datastore);
        EXPECT_FALSE(ads->personalizedAds) << "the answer reaches the facade on the next start";
        EXPECT_EQ(Sent("ConsentForm_Shown"), shownBefore + 1);
        EXPECT_EQ(Sent(c.event), sentBefore + 1);
        EXPECT_EQ(analytics->consentdata[ConsentType::AnalyticsStorage],
                  c.datastore ? ConsentStatus::Granted : ConsentStatus::Denied);
        EXPECT_EQ(analytics->consentdata[ConsentType::AdStorage],
                  c.personalised ? ConsentStatus::Granted : ConsentStatus::Denied);
        // The capture is created anew in each pass, so this is the count of one flow: answering
        // the form must not load ads a second time.
        EXPECT_EQ(log.Count("AdsManager::LoadAds"), 1);
        EXPECT_TRUE(log.Contains("Tavrin in CanRequestAds"));
    }
}

TEST_F(UmpManagerTest, AFormThatLeavesNoPurposeStringStartsTheGameWithoutAds) {
    StartAnalytics();
    InstallConsent(Answering(FormChoice::Dismiss));
    engine::LogCapture log;
    StartConsentFlow();
    EXPECT_TRUE(log.Contains("Tavrin purposeConscent is null"));
    EXPECT_EQ(log.Count("AdsManager::LoadAds"), 0);
    // No ads are loaded, yet the report is still made, and the first scene waits for it before it
    // opens the menu.
    EXPECT_EQ(adsReports, 1);
    EXPECT_EQ(Sent("ConsentForm_Shown"), 1);
    EXPECT_TRUE(analytics->consentdata.empty()) << "no consent reaches analytics";
}

// A rejection on the first start must not turn into personalised ads on the second: only a
// stored 1 is consent to them.
TEST_F(UmpManagerTest, AnObtainedConsentIsPersonalisedOnlyWhenTheStoredAnswerSaysSo) {
    for (int stored : {-1, 1, 0, 2}) {
        SCOPED_TRACE(stored);
        // All purposes are granted here, so a result without personalised ads can only come from
        // the stored answer.
        world().DefaultPrefs().SetString(consent::kPurposeConsentsKey, "11111111111");
        world().Prefs().DeleteKey(prefkeys::kAdsPersonalized);
        // For -1 nothing is written and the key stays absent; 2 checks that the test is for
        // exactly 1, not for any non-zero value.
        if (stored >= 0) world().Prefs().SetInt(prefkeys::kAdsPersonalized, stored);
        // This form has no automatic answer. If the flow opened one it would still be on screen at
        // the end, which is what the last check looks for.
        InstallConsent({});
        engine::LogCapture log;
        StartConsentFlow();
        EXPECT_TRUE(log.Contains("Tavrin consent obtained"));
        EXPECT_EQ(ads->personalizedAds, stored == 1);
        EXPECT_EQ(ump->isAdPersonalized, stored == 1);
        EXPECT_EQ(log.Count("AdsManager::LoadAds"), 1);
        EXPECT_EQ(consent::ConsentFormOverlay::Current(), nullptr) << "no form on a later start";
    }
}

TEST_F(UmpManagerTest, EveryFailureStillEndsInLoadingAdsOrStartingWithout) {
    struct Case {
        const char* what;
        consent::SimulatedConsentSettings settings;
        bool storedAnswer;
        bool offline;
        int loads;
        const char* logged;
    } cases[] = {
        {"update error on a first start",
         {.updateFails = true},
         false,
         false,
         1,
         "Tavrin consent in error state"},
        // Obtained and an error are not exclusive: ads load twice.
        {"update error on a later start",
         {.updateFails = true},
         true,
         false,
         2,
         "Tavrin consent in error state"},
        {"form error",
         {.formFails = true},
         false,
         false,
         1,
         "The consent form could not be loaded."},
        // Without internet ads load at once, and again when the failed update answers.
        {"offline", {}, false, true, 2, "Tavrin consent in error state"},
        {"offline, later start", {}, true, true, 3, "Tavrin consent obtained"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing comes first, so a purpose string from an earlier case cannot turn a first start
        // into a later one.
        world().DefaultPrefs().DeleteAll();
        // Any stored purpose string marks a later start here; a single character is enough.
        if (c.storedAnswer) world().DefaultPrefs().SetString(consent::kPurposeConsentsKey, "1");
        platform().reachability = c.offline ? engine::Reachability::NotReachable
                                            : engine::Reachability::ReachableViaLocalAreaNetwork;
        InstallConsent(c.settings);
        engine::LogCapture log;
        StartConsentFlow();
        EXPECT_EQ(log.Count("AdsManager::LoadAds"), c.loads);
        EXPECT_TRUE(log.Contains(c.logged));
    }
    // adsReports is never reset between cases, so it holds the sum of 9: one report for each time
    // ads were loaded.
    EXPECT_EQ(adsReports, 1 + 2 + 1 + 2 + 3);
}

TEST_F(UmpManagerTest, ARefusalOfAdRequestsStartsTheGameWithoutAds) {
    // The player accepts everything, so the missing ads come from the service's refusal and not
    // from the answer.
    consent::InstallConsent(std::make_unique<RefusingConsent>(Answering(FormChoice::AcceptAll)));
    engine::LogCapture log;
    StartConsentFlow();
    EXPECT_TRUE(log.Contains("Tavrin in else of CanRequestAds"));
    EXPECT_EQ(log.Count("AdsManager::LoadAds"), 0);
    EXPECT_EQ(adsReports, 1);
}

TEST_F(UmpManagerTest, ASilentConsentServiceHoldsTheStartUpTenSecondsAtMost) {
    InstallConsent({.silent = true});
    // Starts as true so that the check below proves the time-out switches personalised ads off,
    // rather than finding them off already.
    ads->personalizedAds = true;
    engine::LogCapture log;
    // 9.9 s is 594 frames and the following 0.2 s adds 12, so the two checks stand on either side
    // of frame 600, the ten-second limit.
    StartConsentFlow(9.9f);
    EXPECT_EQ(log.Count("AdsManager::LoadAds"), 0);
    Run(0.2f);
    EXPECT_EQ(log.Count("AdsManager::LoadAds"), 1);
    EXPECT_FALSE(ads->personalizedAds);
    EXPECT_FALSE(ump->isAdPersonalized);

    // An answer after the time-out changes nothing.
    ump->OnConsentInfoUpdated(std::nullopt);
    EXPECT_EQ(log.Count("AdsManager::LoadAds"), 1);
    EXPECT_TRUE(log.Contains("startup: the consent service answered after the time-out; ignored"));
}

TEST_F(UmpManagerTest, TheRequestAsksForTheEeaOnTheTestDeviceAndNoUnderAgeTag) {
    auto service = std::make_unique<consent::SimulatedConsent>(
        consent::SimulatedConsentSettings{.inEea = false});
    // The reference is kept from before the move, to read the request after the installed service
    // has received it.
    consent::SimulatedConsent& simulated = *service;
    consent::InstallConsent(std::move(service));
    // Set before the flow starts, because the request is built from it during the flow.
    ump->testDeviceHashedId = "MY-PHONE";
    StartConsentFlow(0.1f);
    const auto request = simulated.LastRequest();
    // ASSERT is needed: the checks below dereference both the request and its debug settings.
    ASSERT_TRUE(request && request->consentDebugSettings);
    EXPECT_FALSE(request->tagForUnderAgeOfConsent);
    EXPECT_EQ(request->consentDebugSettings->debugGeography, consent::DebugGeography::EEA);
    EXPECT_EQ(request->consentDebugSettings->testDeviceHashedIds,
              std::vector<std::string>{"MY-PHONE"});
}

}  // namespace
}  // namespace game
