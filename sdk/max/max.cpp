#include "sdk/max/max.h"

#include "sdk/installed_service.h"
#include "sdk/max/simulated_max.h"

namespace sdk::max {
namespace {

InstalledService<MaxService>& Slot() {
    // Until the game installs its network: one that starts and never fills.
    static InstalledService<MaxService> slot(
        [] { return std::make_unique<SimulatedMax>(ad_simulation::AdSimulation::NeverFilling()); });
    return slot;
}

}  // namespace

MaxService& Max() {
    return Slot().Get();
}

void InstallMax(std::unique_ptr<MaxService> backend) {
    Slot().Install(std::move(backend));
}

}  // namespace sdk::max
