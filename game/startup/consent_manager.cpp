/*
 * Refreshes the consent information, loads and shows a form if the service then says one is
 * required, and ends by calling the caller's completion once. Service answers are passed through
 * the thread dispatcher, so the steps after them, the completion among them, run on the main
 * thread. The wrapped completion built at the start is handed from step to step, and the shared
 * IsFetching flag stays true until it is called.
 */
#include "game/startup/consent_manager.h"

#include <memory>
#include <type_traits>

#include "engine/statics.h"
#include "engine/time.h"
#include "game/dispatch/thread_dispatcher.h"

namespace game {
namespace {

namespace consent = sdk::consent;
using MaxAndAdmob::Mediation::ThreadDispatcher;

// The flag is static: left true by a gathering that never completed, it would make GatherConsent
// return at once every time.
const engine::StaticReset kStaticsReset([] { ConsentManager::IsFetching = false; });

void ShowForm(std::shared_ptr<consent::ConsentForm> form, ConsentManager::OnComplete complete) {
    // The game stands still while the form is up.
    engine::Time::SetTimeScale(0);
    form->Show([complete](std::optional<consent::FormError> error) {
        ThreadDispatcher::Enqueue([complete, error] {
            // Time runs again before the completion is called, whether the form was shown or
            // failed, so the caller's code never starts in a frozen game.
            engine::Time::SetTimeScale(1);
            const consent::ConsentStatus status = consent::Consent().Status();
            if (error)
                complete(status, "Failed to show consent form with error: " + error->message);
            else
                complete(status, "Consent showed successfully");
        });
    });
}

// The consent information is up to date (or could not be): the form when consent is required.
void Updated(const ConsentManager::OnComplete& complete,
             std::optional<consent::FormError> updateError) {
    const consent::ConsentStatus status = consent::Consent().Status();
    // A failed update ends the gathering without trying a form; the caller gets the status the
    // service holds now and the error's text.
    if (updateError) return complete(status, updateError->message);
    if (status != consent::ConsentStatus::Required)
        return complete(status, "Consent has already been gathered or not required.");
    consent::Consent().LoadConsentForm([complete](std::shared_ptr<consent::ConsentForm> form,
                                                  std::optional<consent::FormError> loadError) {
        ThreadDispatcher::Enqueue([complete, form, loadError] {
            // Having a form decides, not the error: no form and no error still completes, as
            // "unknown error".
            if (form) return ShowForm(form, complete);
            complete(consent::Consent().Status(), loadError ? loadError->message : "unknown error");
        });
    });
}

}  // namespace

void ConsentManager::GatherConsent(bool debugConsent, bool targetUnderAge, OnComplete onComplete) {
    if (IsFetching) return;
    IsFetching = true;
    // The flag is cleared before the caller's callback runs, so that callback may start another
    // gathering; an empty callback is allowed.
    OnComplete complete = [onComplete](consent::ConsentStatus status, std::string message) {
        IsFetching = false;
        if (onComplete) onComplete(status, std::move(message));
    };
    consent::ConsentRequestParameters parameters{.tagForUnderAgeOfConsent = targetUnderAge};
    if (debugConsent)
        parameters.consentDebugSettings =
            consent::ConsentDebugSettings{.debugGeography = consent::DebugGeography::Disabled,
                                          .testDeviceHashedIds = {"SIMULATOR", debugDeviceId}};
    consent::Consent().Update(parameters, [complete](std::optional<consent::FormError> error) {
        ThreadDispatcher::Enqueue([complete, error] { Updated(complete, error); });
    });
}

bool ConsentManager::ConsentStillRequired() {
    // Required gives false here, because by then the service does know the answer.
    return consent::Consent().Status() == consent::ConsentStatus::Unknown;
}

}  // namespace game
