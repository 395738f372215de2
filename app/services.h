// The simulated services the game runs against, set up from the command line and kept in
// the data directory: consent (answered by the player in the window, or by --consent),
// analytics in analytics.jsonl, notifications in notifications.json.
#pragma once

#include <filesystem>

namespace engine {
class World;
}

namespace app {

struct Options;

// Installs the services for the run; they are closed (their threads finish) when it goes.
// When the consent form answers itself (--consent, headless), so does the game's own
// consent screen: "No" for reject, else "Yes".
class InstalledServices {
  public:
    InstalledServices(const Options& options, const std::filesystem::path& dataDir,
                      engine::World& world);
    ~InstalledServices();
    InstalledServices(const InstalledServices&) = delete;
    InstalledServices& operator=(const InstalledServices&) = delete;
};

}  // namespace app
