/*
 * Turns the program's arguments into an Options struct, or into a message saying what is wrong
 * with them. ParseOptions looks up each argument in the kOptions table and calls the row's
 * function, which checks the value and writes it into the Options. An empty string means success
 * throughout, and the first message ends the parsing. Settle runs only after the last argument,
 * because it checks combinations and fills in defaults that depend on more than one option; the
 * order on the command line therefore does not matter to it. HelpText is separate prose that has
 * to be kept in step with the table by hand.
 */
#include "app/options.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/presser.h"
#include "content/gameplay_scene.h"
#include "engine/log.h"
#include "engine/strings.h"
#include "game/progress/constants.h"
#include "sdk/consent/simulated_consent.h"

namespace app {
namespace {

using Value = std::optional<std::string_view>;
// What an option does to the options; the problem with its value, empty when there is none.
using Apply = std::string (*)(Options&, Value);

// The function is a plain pointer, so a row's lambda cannot capture anything and works only with
// the Options and the value it is handed. takesValue makes ParseOptions use up the following
// argument; without it the value passed is empty, which is why the rows for plain flags ignore
// that parameter.
struct Option {
    const char* name;
    bool takesValue;
    Apply apply;
};

// A whole number from 1 (a level, a count of levels or frames, a hero).
template <typename T>
bool Positive(Value v, T& n) {
    // Presence is tested first because reading an empty optional is undefined. n may already be
    // overwritten when the result is false, as with "0", which fails only the last test; callers
    // therefore pass a local and copy it into the Options on success.
    return v && engine::ParseWholeNumber(*v, n) && n >= 1;
}

// Every option the game takes; a new one is one row.
const Option kOptions[] = {
    {"--help", false, [](Options& o, Value) { return (o.help = true, std::string()); }},
    {"-h", false, [](Options& o, Value) { return (o.help = true, std::string()); }},
    {"--headless", false, [](Options& o, Value) { return (o.headless = true, std::string()); }},
    {"--autoplay", false, [](Options& o, Value) { return (o.autoplay = true, std::string()); }},
    {"--offline", false, [](Options& o, Value) { return (o.offline = true, std::string()); }},
    {"--fps", false, [](Options& o, Value) { return (o.fps = true, std::string()); }},
    {"--touch", false, [](Options& o, Value) { return (o.touch = true, std::string()); }},
    {"--data-dir", true,
     [](Options& o, Value v) -> std::string {
         // v is unset when the option was the last argument, and set but empty when the command
         // line held a quoted empty string. Both are refused, so a dataDir that is set has at
         // least one character.
         if (!v || v->empty()) return "--data-dir needs a directory";
         // The comma operator stores the value first and then yields "", which the declared return
         // type turns into the empty std::string that means no problem.
         return (o.dataDir = std::string(*v), "");
     }},
    {"--scene", true,
     [](Options& o, Value v) -> std::string {
         if (!v || v->empty()) return "--scene needs a scene name";
         return (o.scene = std::string(*v), "");
     }},
    {"--level", true,
     [](Options& o, Value v) -> std::string {
         int n = 0;
         // Checks the lower bound only; the upper one depends on the number of levels in the game
         // and is applied in Settle.
         if (!Positive(v, n)) return "--level needs a level number from 1";
         return (o.level = n, "");
     }},
    {"--levels", true,
     [](Options& o, Value v) -> std::string {
         int n = 0;
         if (!Positive(v, n)) return "--levels needs a positive number of levels";
         return (o.levels = n, "");
     }},
    {"--buy-hero", true,
     [](Options& o, Value v) -> std::string {
         int n = 0;
         if (!Positive(v, n)) return "--buy-hero needs a hero number from 1";
         return (o.buyHero = n, "");
     }},
    {"--rate", true,
     [](Options& o, Value v) -> std::string {
         // The match is exact, and a missing value falls through both tests to the message below.
         if (v && *v == "later") return (o.rate = sdk::rate_prompt::RateAnswer::NotNow, "");
         if (v && *v == "rate") return (o.rate = sdk::rate_prompt::RateAnswer::Rate, "");
         return "--rate needs 'later' or 'rate'";
     }},
    {"--max-seconds", true,
     [](Options& o, Value v) -> std::string {
         double s = 0;
         // The finite test is needed for NaN: comparing NaN with 0 gives false, so s <= 0 alone
         // would let it through. It also keeps out an infinite limit, which no run could reach.
         if (!v || !engine::ParseWholeNumber(*v, s) || !std::isfinite(s) || s <= 0)
             return "--max-seconds needs a positive number of seconds";
         return (o.maxSeconds = s, "");
     }},
    {"--frames", true,
     [](Options& o, Value v) -> std::string {
         int64_t n = 0;
         if (!Positive(v, n)) return "--frames needs a positive frame count";
         return (o.frames = n, "");
     }},
    {"--seed", true,
     [](Options& o, Value v) -> std::string {
         uint64_t n = 0;
         // Positive is not used here because 0 is a valid seed; the unsigned 64-bit type sets the
         // range.
         if (!v || !engine::ParseWholeNumber(*v, n)) return "--seed needs a non-negative integer";
         return (o.seed = n, "");
     }},
    {"--screenshot", true,
     [](Options& o, Value v) -> std::string {
         if (!v || v->empty()) return "--screenshot needs a file name";
         return (o.screenshot = std::string(*v), "");
     }},
    {"--consent", true,
     [](Options& o, Value v) -> std::string {
         if (!v) return "--consent needs accept, reject, error, silent or a purpose string";
         // Parsed here only to find mistakes while bad usage can still be reported; the settings
         // are thrown away. The Options keep the text, and InstallServices parses it again when it
         // builds the consent service.
         sdk::consent::SimulatedConsentSettings checked;
         std::string error;
         if (!sdk::consent::ParseConsentFlag(*v, checked, error)) return error;
         return (o.consent = std::string(*v), "");
     }},
    {"--until-scene", true,
     [](Options& o, Value v) -> std::string {
         if (!v || v->empty()) return "--until-scene needs a scene name";
         return (o.untilScene = std::string(*v), "");
     }},
    {"--press", true,
     [](Options& o, Value v) -> std::string {
         std::string problem;
         if (!v) return "--press needs button names separated by commas";
         // The list is written straight into o.press, with no local in between. After a failure it
         // can hold the names before the empty one: "A,,B" leaves "A" there, next to a non-empty
         // error.
         return ParseButtonList(std::string(*v), o.press, problem) ? "" : problem;
     }},
    {"--remote-config", true,
     [](Options& o, Value v) -> std::string {
         if (!v || v->empty())
             return "--remote-config needs a file or an http:// or https:// address";
         const bool looksLikeAddress = v->find("://") != std::string_view::npos;
         if (looksLikeAddress && !v->starts_with("http://") && !v->starts_with("https://"))
             return "--remote-config takes only http:// and https:// addresses, not '" +
                    std::string(*v) + "'";
         return (o.remoteConfig = std::string(*v), "");
     }},
    {"--ads", true,
     [](Options& o, Value v) -> std::string {
         if (!v || (*v != "fill" && *v != "nofill" && *v != "flaky"))
             return "--ads needs fill, nofill or flaky";
         return (o.ads = std::string(*v), "");
     }},
};

// The options that only make sense together, and what follows from the ones given.
std::string Settle(Options& o) {
    // An unset optional compares as less than any number, so the two upper-bound tests below pass
    // by themselves when the option was not given.
    const int levels = game::Constants::totalLevels;
    if (o.level > levels) return engine::Str("--level needs a level number from 1 to ", levels);
    if (o.levels > levels)
        return engine::Str("--levels needs a number of levels from 1 to ", levels,
                           ", the levels the game has");
    if (o.levels && !o.autoplay) return "--levels counts the levels --autoplay plays";
    if (o.buyHero && !o.autoplay) return "--buy-hero names the hero --autoplay buys";
    if (o.autoplay && !o.press.empty())
        return "--press and --autoplay both work the buttons; give one of them";
    if (o.headless && (o.fps || !o.screenshot.empty()))
        return "--fps and --screenshot need the window; leave out --headless";
    // Started in a level, the bot plays that level; from the first scene or the menu, every
    // level the player has left.
    if (o.autoplay && !o.levels && o.scene == content::kGameplaySceneName) o.levels = 1;
    // Has to come after the default for o.levels above, since the limit grows with that number.
    // With --levels 3 it is 600 * 3 = 1800 seconds, and started in the gameplay scene without
    // --levels it is 600. If levels is still unset, the limit allows for all the levels of the
    // game.
    if (o.autoplay && !o.maxSeconds)
        o.maxSeconds = kAutoplayDefaultSeconds * o.levels.value_or(game::Constants::totalLevels);
    return "";
}

}  // namespace

// Stops at the first problem and returns it in error; the options are then only partly filled and
// Settle has not run, so callers must look at error first. --help is stored like any other flag
// and does not cut the parsing short: a mistake after it is still reported.
ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult result;
    // Holds addresses of rows in kOptions, so a repeat is recognised by row and not by effect: "-h
    // --help" passes, because those are two rows.
    std::vector<const Option*> given;
    // Starts at 1 because argv[0] is by convention the program's name. The error test in the
    // condition ends the loop after a row's function has refused its value.
    for (int i = 1; i < argc && result.error.empty(); ++i) {
        const std::string_view arg = argv[i];
        const Option* option = nullptr;
        for (const Option& candidate : kOptions)
            if (arg == candidate.name) option = &candidate;
        if (!option) {
            result.error = "unknown option '" + std::string(arg) + "' (see --help)";
            break;
        }
        // A second value would quietly win over the first: which one was meant is unknown.
        if (std::find(given.begin(), given.end(), option) != given.end()) {
            result.error = std::string(arg) + " is given twice; give it once";
            break;
        }
        given.push_back(option);
        Value value;
        // The next argument is taken whatever it looks like, so "--scene --fps" asks for a scene
        // called "--fps". Advancing i keeps the loop from reading the value as an option. At the
        // end of the line value stays unset, and the row's function words the complaint.
        if (option->takesValue && i + 1 < argc) value = std::string_view(argv[++i]);
        result.error = option->apply(result.options, value);
    }
    // Skipped after an error, so that the first message is not replaced by one about a combination
    // that was only half read.
    if (result.error.empty()) result.error = Settle(result.options);
    return result;
}

// A raw string, printed exactly as laid out here, line breaks included. The defaults in it are
// typed out, so a change to kAutoplayDefaultSeconds, kHeadlessDefaultFrames or a row of kOptions
// needs the same change in this text.
std::string HelpText() {
    return R"(usage: game [options]

  --headless          run without a window on a fixed 1/60 s time step (reproducible)
  --scene NAME        start in this scene (default: the first scene)
  --level N           the level to play (1-based)
  --autoplay          a bot plays: from the main menu it picks the next unlocked level,
                      turns toward the dirt and holds Fire (logging the cleaned share
                      once a second, and each level's time and reward), and on the
                      level-complete screen presses Next; exit status 0 when its levels
                      are completed, 1 when --max-seconds (default 600 s of game time a
                      level) or --frames pass first, with a line saying so
  --levels N          with --autoplay: complete N levels (default: every level left up to
                      the last; 1 with --scene GamePlay)
  --buy-hero N        with --autoplay: on the hero screen buy hero N (1 is the first) with
                      coins when the balance allows, and play with it; otherwise play with
                      the equipped hero
  --rate later|rate   how the simulated player answers the rate prompt (default later);
                      headless runs and the autoplay answer it, a player in the window
                      answers it there
  --max-seconds S     give up after S seconds: simulated headless, real in the window (game
                      time with --autoplay); exit status 1 when a goal was set
  --frames N          stop after N frames (a headless run without --autoplay or
                      --max-seconds stops after 600 frames, 10 s of game time)
  --screenshot FILE   write the last frame drawn to FILE as a PNG (window only)
  --fps               print frames per second once a second (window only)
  --touch             show the phone's touch controls (joystick, Fire and nozzle buttons)
                      in the window; they show by themselves when a touch screen is
                      attached, and always for --headless and --autoplay
  --seed N            seed the random generator (the seed is logged either way)
  --data-dir DIR      keep the save file, preferences and log in DIR
                      (default: $XDG_DATA_HOME/washer, else ~/.local/share/washer)
  --consent ANSWER    the consent form answers itself: accept, reject, a purpose string
                      of '0' and '1' (purpose 1 first, e.g. 1100001011), or the consent
                      service fails (error) or never answers (silent); the game's own
                      consent screen is answered too (reject: "No", else "Yes").
                      Default: the player answers in the window, accept when headless
                      or with --autoplay (the bot plays, nobody answers)
  --until-scene NAME  exit 0 as soon as scene NAME has loaded; exit status 1 when
                      --max-seconds (or --frames) pass first
  --press B1,B2,...   press these buttons (by name, e.g. "Play Button,Level Button 1") in
                      order, each half a second after it comes on screen, to take the game
                      to a screen; exit status 1 when the run ends before the last press
  --offline           report no internet connection (the remote configuration then
                      comes from the cache of an earlier start, if any)
  --remote-config FILE|URL
                      read the remote ad configuration from this JSON file or fetch it
                      from this http:// or https:// address (10 s time-out); default:
                      the configuration shipped in content/remote_config.json
  --ads fill|nofill|flaky
                      how the simulated ad networks answer: every request fills, none
                      does, or half of them at random (from --seed); default: the data
                      directory's simulated_ads.json, else every request fills after 1 s
  -h, --help          show this text

Exit status: 0 on success, 1 on failure or time-out, 2 on bad usage.
)";
}

}  // namespace app
