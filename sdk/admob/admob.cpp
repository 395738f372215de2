#include "sdk/admob/admob.h"

#include "sdk/admob/simulated_admob.h"
#include "sdk/installed_service.h"

namespace sdk::admob {
namespace {

InstalledService<AdmobService>& Slot() {
    // Until the game installs its network: one that starts and never fills.
    static InstalledService<AdmobService> slot([] {
        return std::make_unique<SimulatedAdmob>(ad_simulation::AdSimulation::NeverFilling());
    });
    return slot;
}

}  // namespace

AdmobService& Admob() {
    return Slot().Get();
}

void InstallAdmob(std::unique_ptr<AdmobService> backend) {
    Slot().Install(std::move(backend));
}

}  // namespace sdk::admob
