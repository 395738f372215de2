// The simulated services the game runs against, set up from the command line and kept in
// the data directory: consent (answered by the player in the window, or by --consent),
// analytics in analytics.jsonl, notifications in notifications.json, the rate prompt
// (answered by --rate headless and under the autoplay) and the ad networks (ad_networks.h).
#pragma once

#include <filesystem>

namespace engine {
class World;
}

namespace app {

struct Options;

// Installs the services for the run (dropped again by the statics' reset at exit). When the
// consent form answers itself (--consent, headless), so does the game's own consent screen:
// "No" for reject, else "Yes".
void InstallServices(const Options& options, const std::filesystem::path& dataDir,
                     engine::World& world);

}  // namespace app
