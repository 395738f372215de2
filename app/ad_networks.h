// The simulated ad networks the game runs against, set up from simulated_ads.json in the
// data directory and --ads, with their overlay above the game's screens.
#pragma once

#include <filesystem>

namespace engine {
class World;
}

namespace app {

struct Options;

inline constexpr const char* kAdSettingsFile = "simulated_ads.json";

// Installs both networks and opens their overlay in `world`. A settings file that cannot
// be used is logged and the networks run on the flag's or their own defaults.
void InstallAdNetworks(const Options& options, const std::filesystem::path& dataDir,
                       engine::World& world);

// A full-screen ad of the installed networks is on the screen: the autoplay waits for it to
// go, as a player does (headless runs close it themselves).
bool FullScreenAdShowing();

// A banner strip of the installed networks is on the screen (not a medium rectangle).
bool BannerShowing();

}  // namespace app
