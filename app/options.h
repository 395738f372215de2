// The game's command line: what to run (scene, level, autoplay), where to keep data, and how
// long a headless run may take. Parsed once in main; bad usage exits with status 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/rate_prompt/rate_prompt.h"

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<std::string> dataDir;
    std::string scene;         // empty: the game's first scene
    std::optional<int> level;  // 1-based level to play
    bool autoplay = false;
    std::optional<int> levels;   // with --autoplay: levels to complete
    std::optional<int> buyHero;  // with --autoplay: the hero (1-based) to buy with coins
    // How the simulated player answers the rate prompt (headless, and the autoplay).
    sdk::RateAnswer rate = sdk::RateAnswer::NotNow;
    std::optional<double> maxSeconds;  // simulated seconds before a headless run gives up
    std::optional<int64_t> frames;     // frames before a headless run stops
    std::optional<uint64_t> seed;
    bool offline = false;
    std::string screenshot;  // desktop: PNG of the last frame
    bool fps = false;        // desktop: print frames per second once a second
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: bad usage, with what was wrong
};

ParseResult ParseOptions(int argc, const char* const* argv);
std::string HelpText();

}  // namespace app
