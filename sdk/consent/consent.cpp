#include "sdk/consent/consent.h"

#include "sdk/consent/simulated_consent.h"
#include "sdk/installed_service.h"

namespace sdk::consent {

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
    return "Unknown";
}

ConsentService& Consent() {
    return InstalledService<ConsentService, SimulatedConsent>::Get();
}

void InstallConsent(std::unique_ptr<ConsentService> service) {
    InstalledService<ConsentService, SimulatedConsent>::Install(std::move(service));
}

}  // namespace sdk::consent
