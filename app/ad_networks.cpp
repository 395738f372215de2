#include "app/ad_networks.h"

#include <memory>

#include "app/options.h"
#include "engine/atomic_file.h"
#include "engine/log.h"
#include "sdk/ad_simulation/ad_overlay.h"
#include "sdk/admob/simulated_admob.h"
#include "sdk/max/simulated_max.h"

namespace app {

namespace sim = sdk::ad_simulation;

namespace {

// The simulation the networks of this run share; it goes with them.
std::weak_ptr<sim::AdSimulation>& Installed() {
    static std::weak_ptr<sim::AdSimulation> simulation;
    return simulation;
}

}  // namespace

void InstallAdNetworks(const Options& options, const std::filesystem::path& dataDir,
                       engine::World& world) {
    sim::SimulationSettings settings;
    const std::filesystem::path file = dataDir / kAdSettingsFile;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        const std::optional<std::string> text = engine::ReadWholeFile(file);
        std::string error = text ? "" : "cannot be read";
        if (!text || !sim::ReadSettings(*text, settings, error))
            engine::Log::Error("ads: " + file.string() + ": " + error +
                               "; the simulated networks keep their defaults");
    }
    if (options.ads) sim::ApplyAdsFlag(*options.ads, options.seed.value_or(1), settings);
    settings.offline = options.offline;
    // Nobody is there to press the close button of a headless run's ads, and the bot keeps
    // its hands off ads in the window too: its ads close themselves, or the run would stall.
    if ((options.headless || options.autoplay) && !settings.autoCloseSeconds)
        settings.autoCloseSeconds = 0.5;
    if (settings.offline)
        engine::Log::Info("ads: offline, the simulated networks serve nothing");
    else
        engine::Log::Info(
            engine::Str("ads: the simulated networks answer after ", settings.latencySeconds,
                        " s; a unit ", settings.fill.Describe(),
                        settings.units.empty() ? "" : " unless it has a policy of its own"));

    auto simulation = std::make_shared<sim::AdSimulation>(std::move(settings));
    Installed() = simulation;
    sdk::admob::InstallAdmob(std::make_unique<sdk::admob::SimulatedAdmob>(simulation));
    sdk::max::InstallMax(std::make_unique<sdk::max::SimulatedMax>(simulation));
    sim::AdOverlay::Open(world, std::move(simulation));
}

bool FullScreenAdShowing() {
    const std::shared_ptr<sim::AdSimulation> simulation = Installed().lock();
    return simulation && simulation->Screen().FullScreen().has_value();
}

bool BannerShowing() {
    const std::shared_ptr<sim::AdSimulation> simulation = Installed().lock();
    return simulation && !simulation->Screen().Visible(sim::AdFormat::Banner).empty();
}

}  // namespace app
