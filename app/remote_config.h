// The remote configuration service the game runs against: the shipped document, a file or
// an address given with --remote-config, cached in the data directory. Its own file: only
// the programs that install it link the HTTP client.
#pragma once

#include <filesystem>

namespace app {

struct Options;

// A file given on the command line must be usable before the game starts (false, said on
// the console, when it is not); an address is fetched later, off the main thread.
bool InstallRemoteConfig(const Options& options, const std::filesystem::path& dataDir);

}  // namespace app
