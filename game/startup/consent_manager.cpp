#include "game/startup/consent_manager.h"

#include <memory>
#include <type_traits>

#include "engine/statics.h"
#include "engine/time.h"
#include "game/ads/thread_dispatcher.h"

namespace game {
namespace {

namespace consent = sdk::consent;
using MaxAndAdmob::Mediation::ThreadDispatcher;

const bool kStaticsRegistered = [] {
    engine::Statics::OnReset([] { ConsentManager::IsFetching = false; });
    return true;
}();

// Runs `next` on the main thread with the service's answer.
template <typename... Args>
std::function<void(Args...)> OnMainThread(std::type_identity_t<std::function<void(Args...)>> next) {
    return [next = std::move(next)](Args... args) {
        ThreadDispatcher::Enqueue([next, args...] { next(args...); });
    };
}

void ShowForm(std::shared_ptr<consent::ConsentForm> form, ConsentManager::OnComplete complete) {
    // The game stands still while the form is up.
    engine::Time::SetTimeScale(0);
    form->Show(OnMainThread<std::optional<consent::FormError>>(
        [complete](std::optional<consent::FormError> error) {
            engine::Time::SetTimeScale(1);
            const consent::ConsentStatus status = consent::Consent().Status();
            if (error)
                complete(status, "Failed to show consent form with error: " + error->message);
            else
                complete(status, "Consent showed successfully");
        }));
}

}  // namespace

void ConsentManager::GatherConsent(bool debugConsent, bool targetUnderAge, OnComplete onComplete) {
    (void)kStaticsRegistered;
    if (IsFetching) return;
    IsFetching = true;
    OnComplete complete = [onComplete](consent::ConsentStatus status, std::string message) {
        IsFetching = false;
        if (onComplete) onComplete(status, std::move(message));
    };
    consent::ConsentRequestParameters parameters{.tagForUnderAgeOfConsent = targetUnderAge};
    if (debugConsent)
        parameters.consentDebugSettings =
            consent::ConsentDebugSettings{.debugGeography = consent::DebugGeography::Disabled,
                                          .testDeviceHashedIds = {"SIMULATOR", debugDeviceId}};
    consent::Consent().Update(
        parameters, OnMainThread<std::optional<consent::FormError>>(
                        [complete](std::optional<consent::FormError> updateError) {
                            const consent::ConsentStatus status = consent::Consent().Status();
                            if (updateError) return complete(status, updateError->message);
                            if (status != consent::ConsentStatus::Required)
                                return complete(
                                    status, "Consent has already been gathered or not required.");
                            consent::Consent().LoadConsentForm(
                                OnMainThread<std::shared_ptr<consent::ConsentForm>,
                                             std::optional<consent::FormError>>(
                                    [complete](std::shared_ptr<consent::ConsentForm> form,
                                               std::optional<consent::FormError> loadError) {
                                        if (form) return ShowForm(std::move(form), complete);
                                        complete(consent::Consent().Status(),
                                                 loadError ? loadError->message : "unknown error");
                                    }));
                        }));
}

bool ConsentManager::ConsentStillRequired() {
    return consent::Consent().Status() == consent::ConsentStatus::Unknown;
}

}  // namespace game
