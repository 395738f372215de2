#include "game/startup/ump_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/ads/ads_manager.h"
#include "game/dispatch/thread_dispatcher.h"
#include "game/progress/preference_keys.h"
#include "game/startup/firebase_analytics_handler.h"

namespace game {
namespace {

namespace consent = sdk::consent;
using MaxAndAdmob::Mediation::ThreadDispatcher;

// A purpose is granted when its character is '1'; past the string's end it is not.
bool Granted(const std::array<char, 11>& purposes, std::initializer_list<int> numbers) {
    return std::all_of(numbers.begin(), numbers.end(), [&](int purpose) {
        return purposes[static_cast<size_t>(purpose - 1)] == '1';
    });
}

// The consent service's answers are handed to the main thread (OnMainThread): they use the
// preferences, the ad manager and the analytics handler.
using MaxAndAdmob::Mediation::OnMainThread;

}  // namespace

bool UmpManager::ConsentAnsweredBefore(const engine::Preferences& defaultPrefs) {
    return !defaultPrefs.GetString(consent::kPurposeConsentsKey, "").empty() ||
           (defaultPrefs.HasKey(consent::kGdprAppliesKey) &&
            defaultPrefs.GetInt(consent::kGdprAppliesKey, 1) == 0);
}

void UmpManager::InitializeConscent() {
    if (!adsManager) adsManager = MaxAndAdmob::Mediation::AdsManager::Instance();
    consent::ConsentRequestParameters parameters{
        .tagForUnderAgeOfConsent = false,
        .consentDebugSettings =
            consent::ConsentDebugSettings{.debugGeography = consent::DebugGeography::EEA,
                                          .testDeviceHashedIds = {testDeviceHashedId}}};
    engine::Log::Info("Tavrin UmpManager::InitializeConscent");
    answered_ = timedOut_ = false;
    consent::Consent().Update(parameters, OnMainThread(this, [](UmpManager& ump, auto error) {
                                  ump.OnConsentInfoUpdated(error);
                              }));
    // Without internet the service is not waited for; its answer, when it comes, still acts.
    if (GetObject().GetWorld().GetPlatform().InternetReachability() ==
        engine::Reachability::NotReachable) {
        InitializeAds();
        return;
    }
    timeout_ = StartSequence(WaitForConsentAnswer());
}

engine::Sequence UmpManager::WaitForConsentAnswer() {
    co_await engine::WaitUnscaled(consentAnswerTimeout);
    if (answered_) co_return;
    timedOut_ = true;
    engine::Log::Warning(engine::Str("startup: no answer from the consent service after ",
                                     consentAnswerTimeout,
                                     " s; going on without personalised ads"));
    isAdPersonalized = false;
    if (adsManager) adsManager->personalizedAds = false;
    InitializeAds();
}

void UmpManager::OnConsentInfoUpdated(std::optional<consent::FormError> consentError) {
    if (timedOut_) {
        engine::Log::Warning("startup: the consent service answered after the time-out; ignored");
        return;
    }
    answered_ = true;
    StopSequence(timeout_);
    const consent::ConsentStatus status = consent::Consent().Status();
    engine::Log::Info(std::string("startup: consent status ") + consent::StatusName(status));
    engine::Log::Info("Tavrin consent updated");
    engine::Log::Info("Tavrin UmpManager::OnConsentInfoUpdated");
    // Not exclusive: an obtained or not-required status that comes with an error loads ads
    // twice.
    if (status == consent::ConsentStatus::Obtained) {
        // Personalised only when the player's answer said so: a consent that was rejected
        // (or never stored, or stored as anything but 1) means non-personalised ads.
        const engine::Preferences& prefs = GetObject().GetWorld().Prefs();
        isAdPersonalized = prefs.GetInt(prefkeys::kAdsPersonalized, 0) == 1;
        if (adsManager) adsManager->personalizedAds = isAdPersonalized;
        InitializeAds();
        engine::Log::Info("Tavrin consent obtained");
    }
    if (status == consent::ConsentStatus::NotRequired) {
        engine::Log::Info("initializeAds For Non EEa Area");
        InitializeAds();
        engine::Log::Info("Tavrin consent not required");
    }
    if (consentError) {
        engine::Log::Info("Tavrin consent in error state");
        InitializeAds();
        return;
    }
    if (status == consent::ConsentStatus::Required) {
        consent::Consent().LoadAndShowConsentFormIfRequired(
            OnMainThread(this, [](UmpManager& ump, std::optional<consent::FormError> formError) {
                if (formError) {
                    engine::Log::Error(formError->message);
                    ump.InitializeAds();
                    return;
                }
                ump.OnDismissForm();
            }));
    } else if (status == consent::ConsentStatus::Unknown) {
        // A service that knows nothing and reports nothing wrong would leave the start-up
        // waiting for good: taken as an error.
        engine::Log::Warning("startup: the consent status is unknown without an error; ads load");
        InitializeAds();
    }
}

void UmpManager::InitializeAds() {
    if (adsManager) adsManager->LoadAds();
    engine::Log::Info("Tavrin InitializeAds");
}

void UmpManager::OnDismissForm() {
    engine::Log::Info("Tavrin OnDismissForm");
    auto send = [this](const char* event) {
        if (adsManager) adsManager->UpdateAnalytics(event, event, event);
    };
    send("ConsentForm_Shown");
    const std::string purposes =
        GetObject().GetWorld().DefaultPrefs().GetString(consent::kPurposeConsentsKey, "");
    purposeConsentsDefault.fill('0');
    if (purposes.empty()) {
        if (adsManager) adsManager->StartGameWithoutAds();
        engine::Log::Info("Tavrin purposeConscent is null");
        return;
    }
    engine::Log::Info("Tavrin purposeConsents is not null::___" + purposes);
    std::copy_n(purposes.begin(), std::min(purposes.size(), purposeConsentsDefault.size()),
                purposeConsentsDefault.begin());

    engine::Preferences& prefs = GetObject().GetWorld().Prefs();
    if (Granted(purposeConsentsDefault, {1, 2, 3, 4, 7, 9, 10})) {
        isAdPersonalized = true;
        prefs.SetInt(prefkeys::kAdsPersonalized, 1);
        send("ConsentForm_Granted");
        engine::Log::Info("Tavrin OnDismissForm ConsentForm_Granted");
    } else {
        // Stored even when the basic purposes were refused too: an earlier "1" left in place
        // would make the next start personalised after this refusal.
        isAdPersonalized = false;
        prefs.SetInt(prefkeys::kAdsPersonalized, 0);
        send("ConsentForm_Denied");
        engine::Log::Info("Tavrin OnDismissForm ConsentForm_Denied");
    }

    datastore = purposeConsentsDefault[0] == '1';
    if (adsManager && adsManager->firebaseAnalyticsHandler)
        adsManager->firebaseAnalyticsHandler->SendFirebaseConsentDetail(datastore,
                                                                        isAdPersonalized);

    if (consent::Consent().CanRequestAds()) {
        InitializeAds();
        engine::Log::Info("Tavrin in CanRequestAds");
    } else {
        if (adsManager) adsManager->StartGameWithoutAds();
        engine::Log::Info("Tavrin in else of CanRequestAds");
    }
}

}  // namespace game
