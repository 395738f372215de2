/*
 * Builds the ad settings in layers and copies them into the ad components. LoadAdUnits starts from
 * the struct defaults and lays the shipped file and then the data directory's file over them. Each
 * passes through ReadAdUnits, which works on a copy and commits it only if nothing was wrong.
 * ApplyAdUnits has to run before AdNetworkApplovin::Initialize for the SDK key to take effect,
 * since the key is read there.
 */
#include "game/ads/ad_units.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/atomic_file.h"
#include "engine/content_path.h"
#include "engine/data_reader.h"
#include "engine/log.h"
#include "engine/statics.h"
#include "game/ads/ad_network_admob.h"
#include "game/ads/ad_network_applovin.h"
#include "game/ads/ads_manager.h"

namespace MaxAndAdmob::Mediation {
namespace {

using sdk::admob::AdPosition;

// Names must match exactly, so "top" is refused. A name added here belongs in the message in Check
// as well.
constexpr std::pair<const char*, AdPosition> kPositions[] = {
    {"Top", AdPosition::Top},
    {"Bottom", AdPosition::Bottom},
    {"TopLeft", AdPosition::TopLeft},
    {"TopRight", AdPosition::TopRight},
    {"BottomLeft", AdPosition::BottomLeft},
    {"BottomRight", AdPosition::BottomRight},
    {"Center", AdPosition::Center}};

// What the record's types do not say: positions by name, and a colour of four shares.
void Check(engine::DataReader& reader, const AdUnits& units) {
    constexpr const char* kPositionNames =
        "expected Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight or Center";
    AdPosition position{};
    if (!AdPositionNamed(units.admob.bannerPosition, position))
        reader.Problem("admob.bannerPosition", kPositionNames);
    if (!AdPositionNamed(units.admob.rectanglePosition, position))
        reader.Problem("admob.rectanglePosition", kPositionNames);
    const std::vector<float>& colour = units.max.bannerColor;
    // {0, 0, 0, 1} passes; {0, 0, 1} fails on its size and {255, 0, 0, 1} on its range. A NaN
    // fails too, as its comparisons are false.
    bool shares = colour.size() == 4;
    for (float c : colour) shares = shares && c >= 0 && c <= 1;
    if (!shares) reader.Problem("max.bannerColor", "expected four numbers from 0 to 1");
}

}  // namespace

bool AdPositionNamed(const std::string& name, AdPosition& position) {
    for (const auto& [text, value] : kPositions)
        if (name == text) {
            position = value;
            return true;
        }
    // `position` is left as it was, which ApplyAdUnits relies on.
    return false;
}

bool ReadAdUnits(const std::string& json, AdUnits& units, std::string& error) {
    engine::DataReader reader;
    // Starting from the current values lets members that the text leaves out keep them.
    AdUnits read = units;
    if (const std::optional<nlohmann::json> parsed = reader.Parse(json);
        parsed && reader.Read(*parsed, read, ""))
        Check(reader, read);
    // Also catches what Check found, since it reports through the reader and returns nothing.
    if (!reader.Ok()) {
        error = reader.Summary();
        return false;
    }
    units = std::move(read);
    return true;
}

AdUnits LoadAdUnits(const std::filesystem::path& dataDirectory) {
    // The splash and the start-up scene both read the file: what is wrong with it is said
    // once a run.
    static std::set<std::string> reported;
    // A static initialiser runs once, so a single reset handler is registered however often this
    // function is called.
    static const bool reset = [] {
        engine::Statics::OnReset([] { reported.clear(); });
        return true;
    }();
    (void)reset;
    AdUnits units;
    const std::filesystem::path shipped = engine::ContentPath(std::string("ads/") + kAdUnitsFile);
    const std::filesystem::path own = dataDirectory / kAdUnitsFile;
    for (const std::filesystem::path& file : {shipped, own}) {
        std::error_code ec;
        // Having no file of one's own is normal and passes silently, while a missing shipped file
        // is reported. With `ec`, a failing lookup counts as absent instead of throwing.
        if (file == own && !std::filesystem::exists(file, ec)) continue;
        const std::optional<std::string> text = engine::ReadWholeFile(file);
        std::string error = text ? "" : "cannot be read";
        // After a bad shipped file the loop goes on, so the data directory's file is then laid
        // over the defaults.
        if (text && ReadAdUnits(*text, units, error)) continue;
        const std::string line = "content: " + file.string() + ": " + error +
                                 "; the ad units stay as they were before it";
        // insert gives false for a line already reported; a different error in the same file is a
        // new line and is logged.
        if (reported.insert(line).second) engine::Log::Error(line);
    }
    return units;
}

void ApplyAdUnits(const AdUnits& units, MaxAndAdmob::Mediation::AdsManager& ads,
                  MaxAndAdmob::Mediation::AdNetworkAdmob& admob,
                  MaxAndAdmob::Mediation::AdNetworkApplovin& applovin) {
    const AdmobUnits& a = units.admob;
    // An unknown name leaves the component's position unchanged, so the result needs no test.
    AdPositionNamed(a.bannerPosition, ads.admobBannerPosition);
    AdPositionNamed(a.rectanglePosition, admob.admobRectBannerPosition);
    admob.AppOpenID = a.appOpen;
    admob.admobHighBannerID = a.banner.high;
    admob.admobMediumBannerID = a.banner.medium;
    admob.admobAllPricesBannerID = a.banner.allPrices;
    admob.admobHighInterstitialID = a.interstitial.high;
    admob.admobMediumInterstitialID = a.interstitial.medium;
    admob.admobAllPricesInterstitialID = a.interstitial.allPrices;
    admob.admobRectBannerID = a.rectangle;
    admob.testDeviceId = a.testDeviceId;

    const MaxUnits& m = units.max;
    applovin.maxAppId = m.sdkKey;
    applovin.maxBannerAdId = m.banner;
    applovin.maxInterstitialId = m.interstitial;
    applovin.maxRewardedId = m.rewarded;
    // Guards the indexing below, as AdUnits may be filled without ReadAdUnits; otherwise the
    // component keeps its colour.
    if (m.bannerColor.size() == 4)
        applovin.bannerColor = {m.bannerColor[0], m.bannerColor[1], m.bannerColor[2],
                                m.bannerColor[3]};
}

}  // namespace MaxAndAdmob::Mediation
