#include "app/options.h"

#include <cmath>
#include <string_view>

#include "app/presser.h"
#include "content/gameplay_scene.h"
#include "engine/strings.h"
#include "game/progress/constants.h"
#include "sdk/consent/simulated_consent.h"

namespace app {

ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--offline") {
            o.offline = true;
        } else if (arg == "--data-dir") {
            auto v = value();
            if (!v || v->empty()) return fail("--data-dir needs a directory");
            o.dataDir = std::string(*v);
        } else if (arg == "--scene") {
            auto v = value();
            if (!v || v->empty()) return fail("--scene needs a scene name");
            o.scene = std::string(*v);
        } else if (arg == "--level") {
            auto v = value();
            int n = 0;
            if (!v || !engine::ParseWholeNumber(*v, n) || n < 1)
                return fail("--level needs a level number from 1");
            o.level = n;
        } else if (arg == "--levels") {
            auto v = value();
            int n = 0;
            if (!v || !engine::ParseWholeNumber(*v, n) || n < 1)
                return fail("--levels needs a positive number of levels");
            o.levels = n;
        } else if (arg == "--buy-hero") {
            auto v = value();
            int n = 0;
            if (!v || !engine::ParseWholeNumber(*v, n) || n < 1)
                return fail("--buy-hero needs a hero number from 1");
            o.buyHero = n;
        } else if (arg == "--rate") {
            auto v = value();
            if (v && *v == "later")
                o.rate = sdk::RateAnswer::NotNow;
            else if (v && *v == "rate")
                o.rate = sdk::RateAnswer::Rate;
            else
                return fail("--rate needs 'later' or 'rate'");
        } else if (arg == "--max-seconds") {
            auto v = value();
            double s = 0;
            if (!v || !engine::ParseWholeNumber(*v, s) || !std::isfinite(s) || s <= 0)
                return fail("--max-seconds needs a positive number of seconds");
            o.maxSeconds = s;
        } else if (arg == "--frames") {
            auto v = value();
            int64_t n = 0;
            if (!v || !engine::ParseWholeNumber(*v, n) || n < 1)
                return fail("--frames needs a positive frame count");
            o.frames = n;
        } else if (arg == "--seed") {
            auto v = value();
            uint64_t n = 0;
            if (!v || !engine::ParseWholeNumber(*v, n))
                return fail("--seed needs a non-negative integer");
            o.seed = n;
        } else if (arg == "--screenshot") {
            auto v = value();
            if (!v || v->empty()) return fail("--screenshot needs a file name");
            o.screenshot = std::string(*v);
        } else if (arg == "--consent") {
            auto v = value();
            sdk::consent::SimulatedConsentSettings checked;
            std::string error;
            if (!v)
                return fail("--consent needs accept, reject, error, silent or a purpose string");
            if (!sdk::consent::ParseConsentFlag(*v, checked, error)) return fail(error);
            o.consent = std::string(*v);
        } else if (arg == "--until-scene") {
            auto v = value();
            if (!v || v->empty()) return fail("--until-scene needs a scene name");
            o.untilScene = std::string(*v);
        } else if (arg == "--press") {
            auto v = value();
            std::string problem;
            if (!v || !ParseButtonList(std::string(*v), o.press, problem))
                return fail(v ? problem : "--press needs button names separated by commas");
        } else if (arg == "--remote-config") {
            auto v = value();
            if (!v || v->empty())
                return fail("--remote-config needs a file or an http:// or https:// address");
            const bool looksLikeAddress = v->find("://") != std::string_view::npos;
            if (looksLikeAddress && !v->starts_with("http://") && !v->starts_with("https://"))
                return fail("--remote-config takes only http:// and https:// addresses, not '" +
                            std::string(*v) + "'");
            o.remoteConfig = std::string(*v);
        } else if (arg == "--ads") {
            auto v = value();
            if (!v || (*v != "fill" && *v != "nofill" && *v != "flaky"))
                return fail("--ads needs fill, nofill or flaky");
            o.ads = std::string(*v);
        } else if (arg == "--fps") {
            o.fps = true;
        } else if (arg == "--touch") {
            o.touch = true;
        } else {
            return fail("unknown option '" + std::string(arg) + "' (see --help)");
        }
    }
    if (o.levels && !o.autoplay) return fail("--levels counts the levels --autoplay plays");
    if (o.buyHero && !o.autoplay) return fail("--buy-hero names the hero --autoplay buys");
    if (o.autoplay && !o.press.empty())
        return fail("--press and --autoplay both work the buttons; give one of them");
    if (o.headless && (o.fps || !o.screenshot.empty()))
        return fail("--fps and --screenshot need the window; leave out --headless");
    // Started in a level, the bot plays that level; from the first scene or the menu, every
    // level the player has left.
    if (o.autoplay && !o.levels && o.scene == content::kGameplaySceneName) o.levels = 1;
    if (o.autoplay && !o.maxSeconds)
        o.maxSeconds = kAutoplayDefaultSeconds * o.levels.value_or(game::Constants::totalLevels);
    return result;
}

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
