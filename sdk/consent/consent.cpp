/*
 * Keeps the process's one consent backend in a function-local slot. InstallConsent hands its
 * backend to that slot, and Consent passes on what the slot holds.
 */
#include "sdk/consent/consent.h"

#include "sdk/consent/simulated_consent.h"
#include "sdk/installed_service.h"

namespace sdk::consent {
namespace {

InstalledService<ConsentService>& Slot() {
    // Built on the first call, so it can be used whatever order the files' statics are initialised
    // in.
    static InstalledService<ConsentService> slot(
        [] { return std::make_unique<SimulatedConsent>(); });
    return slot;
}

}  // namespace

const char* StatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    // Reached only when a cast put a value outside the enumerators into status.
    return "Unknown";
}

ConsentService& Consent() {
    return Slot().Get();
}

void InstallConsent(std::unique_ptr<ConsentService> service) {
    Slot().Install(std::move(service));
}

}  // namespace sdk::consent
