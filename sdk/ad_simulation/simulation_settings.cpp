/*
 * Turns the settings file's JSON and the --ads flag into SimulationSettings. ReadSettings parses
 * the text and lets Reader fill a copy member by member, noting problems in the engine's
 * DataReader instead of stopping at the first. Only when that reader ends without a problem does
 * the copy replace the caller's settings. ApplyAdsFlag skips the JSON and sets one policy for all
 * units.
 */
#include "sdk/ad_simulation/simulation_settings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data_reader.h"
#include "engine/log.h"

namespace sdk::ad_simulation {
namespace {

using nlohmann::json;

// PerFormat searches this list to turn a key back into its format, so a format left out here would
// be refused as unknown.
constexpr AdFormat kFormats[] = {AdFormat::Banner, AdFormat::Rectangle, AdFormat::Interstitial,
                                 AdFormat::AppOpen, AdFormat::Rewarded};

// Every member it cannot take is a problem in the engine's reader; the rest are read.
class Reader {
  public:
    explicit Reader(engine::DataReader& reader) : reader_(reader) {}

    // Returns false so that a caller can note the problem and give up in one statement.
    bool Fail(const std::string& path, const std::string& expected) {
        reader_.Problem(path, "expected " + expected);
        return false;
    }

    bool Number(const json& j, const std::string& path, double low, double high, double& out) {
        // The type is tested first because get<double>() throws on a value such as a string. `out`
        // changes only when the number is accepted.
        if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < low ||
            j.get<double>() > high)
            return Fail(path, engine::Str("a number from ", low, " to ", high));
        out = j.get<double>();
        return true;
    }

    // Accepts a word or an object and replaces the whole policy, so a seed or count from an
    // earlier one does not linger. A refused value leaves `out` as it was.
    bool Policy(const json& j, const std::string& path, FillPolicy& out) {
        const std::string expected =
            R"("always", "never", {"failFirst": n} or {"random": share, "seed": n})";
        if (j.is_string()) {
            if (j == "always") {
                // A default FillPolicy is the one that always fills.
                out = {};
            } else if (j == "never") {
                out = {.kind = FillPolicy::Kind::Never};
            } else {
                return Fail(path, expected);
            }
            return true;
        }
        if (!j.is_object()) return Fail(path, expected);
        if (j.size() == 1 && j.contains("failFirst")) {
            const json& n = j["failFirst"];
            // Refuses negative numbers and fractions, including 2.0, which JSON parsing stores as
            // floating point. The upper limit keeps the conversion to int in range.
            if (!n.is_number_unsigned() || n.get<uint64_t>() > 1000000)
                return Fail(path + ".failFirst", "a whole number from 0 to 1000000");
            out = {.kind = FillPolicy::Kind::FailFirst, .failFirst = n.get<int>()};
            return true;
        }
        // The size checks refuse stray members: one member must be `random`, and two must be
        // `random` and `seed`. Without a seed the default of 1 stays.
        if (j.contains("random") && j.size() <= 2 && (j.size() == 1 || j.contains("seed"))) {
            // Built apart from `out`, so a good share followed by a bad seed changes nothing.
            FillPolicy policy{.kind = FillPolicy::Kind::Random};
            if (!Number(j["random"], path + ".random", 0, 1, policy.fillRate)) return false;
            if (j.contains("seed")) {
                if (!j["seed"].is_number_unsigned())
                    return Fail(path + ".seed", "a whole number from 0");
                policy.seed = j["seed"].get<uint64_t>();
            }
            out = policy;
            return true;
        }
        return Fail(path, expected);
    }

    // {"interstitial": 5, ...}: only the formats it names change.
    bool PerFormat(const json& j, const std::string& path, double low, double high,
                   double (&values)[kFormatCount]) {
        if (!j.is_object()) return Fail(path, "an object by format");
        for (const auto& [key, value] : j.items()) {
            // The format's enum value is its index in the array, so AdFormat's order must match
            // the arrays in SimulationSettings: interstitial is 2 and its default count-down 5.
            int index = -1;
            for (AdFormat f : kFormats)
                if (FormatKey(f) == key) index = static_cast<int>(f);
            if (index < 0) {
                Fail(path + "." + key, "one of banner, rectangle, interstitial, appOpen, rewarded");
                continue;
            }
            // The result can be ignored, as the reader has noted the problem and Settings asks it
            // at the end.
            Number(value, path + "." + key, low, high, values[index]);
        }
        return true;
    }

    // Goes on past a bad member so that one run finds the problems of the others too. The results
    // of the calls below are dropped on purpose: Ok() at the end is the verdict.
    bool Settings(const json& root, SimulationSettings& s) {
        if (!root.is_object()) return Fail("(root)", "an object");
        for (const auto& [key, value] : root.items()) {
            if (key == "latencySeconds") {
                Number(value, key, 0, 60, s.latencySeconds);
            } else if (key == "fill") {
                Policy(value, key, s.fill);
            } else if (key == "units") {
                if (!value.is_object()) {
                    Fail(key, "an object of fill policies by unit");
                    continue;
                }
                // A named unit is added or gets a new policy; units already in the map but not
                // named here stay. A bad policy still leaves a default entry, which ReadSettings
                // discards with the copy.
                for (const auto& [unit, policy] : value.items())
                    Policy(policy, key + "." + unit, s.units[unit]);
            } else if (key == "countdownSeconds") {
                PerFormat(value, key, 0, 120, s.countdownSeconds);
            } else if (key == "expiryHours") {
                // From 3.6 seconds to 720 hours; the lower limit keeps an ad from expiring the
                // moment it loads.
                PerFormat(value, key, 0.001, 24 * 30, s.expiryHours);
            } else if (key == "revenueUsd") {
                PerFormat(value, key, 0, 100, s.revenueUsd);
            } else if (key == "bannerRefreshSeconds") {
                Number(value, key, 5, 3600, s.bannerRefreshSeconds);
            } else if (key == "deviceScale") {
                Number(value, key, 0, 8, s.deviceScale);
            } else if (key == "autoCloseSeconds") {
                // null turns self-closing off, which differs from 0: that closes the ad as soon as
                // its count-down ends.
                if (value.is_null()) {
                    s.autoCloseSeconds.reset();
                } else {
                    double seconds = 0;
                    Number(value, key, 0, 600, seconds);
                    s.autoCloseSeconds = seconds;
                }
            } else if (key == "mediatedNetworks") {
                // The list is checked whole before the old one is cleared. all_of is true for an
                // empty array, hence the separate test for one.
                const bool names = value.is_array() && !value.empty() &&
                                   std::all_of(value.begin(), value.end(), [](const json& name) {
                                       return name.is_string() && !name.get<std::string>().empty();
                                   });
                if (!names) {
                    Fail(key, "a list of network names");
                    continue;
                }
                s.mediatedNetworks.clear();
                for (const json& name : value)
                    s.mediatedNetworks.push_back(name.get<std::string>());
            } else {
                // An unknown name fails the whole read, so a misspelt member cannot go unnoticed.
                reader_.Problem(key, "unknown member");
            }
        }
        return reader_.Ok();
    }

  private:
    engine::DataReader& reader_;
};

}  // namespace

std::string FillPolicy::Describe() const {
    switch (kind) {
        case Kind::Always:
            return "always fills";
        case Kind::Never:
            return "never fills";
        case Kind::FailFirst:
            return engine::Str("fails the first ", failFirst, " requests");
        case Kind::Random:
            // The share is shown as a whole percentage: 0.5 reads 50, and 0.004 reads 0.
            return engine::Str("fills ", std::lround(fillRate * 100), " % at random (seed ", seed,
                               ")");
    }
    // Reached only by a value outside the enum, as in FormatKey.
    return "";
}

std::string_view FormatKey(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Rectangle:
            return "rectangle";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::AppOpen:
            return "appOpen";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "";
}

// The id must match exactly. The reference points into these settings, so it holds only while they
// and their unit map stay as they are.
const FillPolicy& SimulationSettings::PolicyFor(const std::string& adUnitId) const {
    auto it = units.find(adUnitId);
    return it == units.end() ? fill : it->second;
}

bool ReadSettings(std::string_view text, SimulationSettings& settings, std::string& error) {
    engine::DataReader reader;
    // Starts from the current values, which is how members the text does not name keep theirs.
    SimulationSettings copy = settings;
    const std::optional<json> root = reader.Parse(text);
    // Text that does not parse skips the second test, and the summary then tells of the parse
    // problem.
    if (!root || !Reader(reader).Settings(*root, copy)) {
        error = reader.Summary();
        return false;
    }
    settings = std::move(copy);
    return true;
}

bool ApplyAdsFlag(std::string_view flag, uint64_t seed, SimulationSettings& settings) {
    FillPolicy policy;
    if (flag == "fill") {
        policy.kind = FillPolicy::Kind::Always;
    } else if (flag == "nofill") {
        policy.kind = FillPolicy::Kind::Never;
    } else if (flag == "flaky") {
        policy = {.kind = FillPolicy::Kind::Random, .fillRate = 0.5, .seed = seed};
    } else {
        // Leaves before anything is changed, so an unknown word keeps the settings intact.
        return false;
    }
    settings.fill = policy;
    // Policies of single units would otherwise win over the flag in PolicyFor. A ReadSettings call
    // after this one can bring them back, so the flag must be applied last to prevail.
    settings.units.clear();
    return true;
}

}  // namespace sdk::ad_simulation
