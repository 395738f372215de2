// How the simulated ad networks behave: how long a request takes, which ad units fill, how
// long a loaded ad stays good, the full-screen ads' count-downs and what impressions pay.
// Read from simulated_ads.json in the data directory and from --ads fill|nofill|flaky.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::ad_simulation {

// Whether the requests for one ad unit fill.
struct FillPolicy {
    enum class Kind { Always, Never, FailFirst, Random };
    Kind kind = Kind::Always;
    int failFirst = 0;      // FailFirst: this many requests fail, every later one fills
    double fillRate = 0.5;  // Random: the share of requests that fill
    uint64_t seed = 1;      // Random: the same seed gives the same answers, unit by unit
    std::string Describe() const;
};

// The ad formats, for the per-format settings below.
enum class AdFormat { Banner, Rectangle, Interstitial, AppOpen, Rewarded };
inline constexpr int kFormatCount = 5;
// "banner", "rectangle", "interstitial", "appOpen", "rewarded": the settings file's names.
std::string_view FormatKey(AdFormat format);

struct SimulationSettings {
    // No connection (--offline): every load fails with a network error, as a phone's does.
    bool offline = false;
    double latencySeconds = 1.0;              // from a request to its answer, on the game's clock
    FillPolicy fill;                          // every unit without a policy of its own
    std::map<std::string, FillPolicy> units;  // by ad-unit identifier
    // Seconds before a full-screen ad's close button appears (a rewarded video pays out
    // then), by format.
    double countdownSeconds[kFormatCount] = {0, 0, 5, 3, 15};
    // A loaded full-screen ad can be shown for this long, by format (hours).
    double expiryHours[kFormatCount] = {0, 0, 1, 4, 1};
    // What one impression pays, in US dollars, by format.
    double revenueUsd[kFormatCount] = {0.0006, 0.0012, 0.012, 0.008, 0.025};
    // Seconds between the loads of an auto-refreshing banner.
    double bannerRefreshSeconds = 30;
    // Screen pixels per density-independent pixel; 0: from the screen, as a phone of 400 dp
    // on its short side.
    double deviceScale = 0;
    // A full-screen ad closes itself this long after its close button appeared; unset: only
    // the player closes it (headless runs set it, nobody is there to click).
    std::optional<double> autoCloseSeconds;
    // The networks the mediation network fills from, taken in turn.
    std::vector<std::string> mediatedNetworks = {"AppLovin", "Google AdMob", "Unity Ads",
                                                 "Meta Audience Network"};

    const FillPolicy& PolicyFor(const std::string& adUnitId) const;
    double Countdown(AdFormat format) const { return countdownSeconds[static_cast<int>(format)]; }
    double ExpirySeconds(AdFormat format) const {
        return expiryHours[static_cast<int>(format)] * 3600.0;
    }
    double Revenue(AdFormat format) const { return revenueUsd[static_cast<int>(format)]; }
};

// Overwrites `settings` from the settings file's JSON text: members it names replace the
// current values, the others stay. False with a one-line `error` naming the member (and
// `settings` untouched) on anything it does not know or cannot take.
bool ReadSettings(std::string_view json, SimulationSettings& settings, std::string& error);

// The --ads flag: "fill" (every request fills), "nofill" (none does) or "flaky" (half of
// them, at random from `seed`). Replaces every fill policy; false on another word.
bool ApplyAdsFlag(std::string_view flag, uint64_t seed, SimulationSettings& settings);

}  // namespace sdk::ad_simulation
