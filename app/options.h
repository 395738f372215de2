// The game's command line: what to run (scene, level, autoplay), where to keep data, and how
// long a headless run may take. Parsed once in main; bad usage exits with status 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/rate_prompt/rate_prompt.h"

namespace app {

// Game time an --autoplay run has for each of its levels when --max-seconds is not given:
// many times what any level needs, so only a bot that is stuck runs into it.
inline constexpr double kAutoplayDefaultSeconds = 600;
// Frames a headless run without a goal (no --autoplay) takes when neither --frames nor
// --max-seconds is given: ten seconds of game time.
inline constexpr int64_t kHeadlessDefaultFrames = 600;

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
    sdk::rate_prompt::RateAnswer rate = sdk::rate_prompt::RateAnswer::NotNow;
    // Seconds before a run gives up; with --autoplay kAutoplayDefaultSeconds a level unless
    // given.
    std::optional<double> maxSeconds;
    std::optional<int64_t> frames;  // frames before a headless run stops
    std::optional<uint64_t> seed;
    bool offline = false;
    std::optional<std::string> consent;  // how the consent service answers (--consent)
    std::string untilScene;              // headless goal: exit 0 once this scene has loaded
    std::vector<std::string> press;      // buttons to press in order (--press)
    std::string remoteConfig;            // a file or an http(s) address; empty: the shipped default
    std::optional<std::string> ads;      // how the simulated ad networks fill: fill, nofill, flaky
    std::string screenshot;              // desktop: PNG of the last frame
    bool fps = false;                    // desktop: print frames per second once a second
    bool touch = false;                  // show the touch controls without a touch screen
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: bad usage, with what was wrong
};

ParseResult ParseOptions(int argc, const char* const* argv);
std::string HelpText();

}  // namespace app
