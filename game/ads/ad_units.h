// The ad networks' settings as the game ships them (content/ads/ad_units.json), overridable
// member by member from ad_units.json in the data directory: the AdMob application, its
// unit ladders, rectangle and app-open units, where banners and rectangles sit, the test
// device, and the MAX SDK key, units and banner colour.
#pragma once

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/fields.h"
#include "sdk/admob/admob.h"

namespace MaxAndAdmob::Mediation {
class AdNetworkAdmob;
class AdNetworkApplovin;
class AdsManager;
}  // namespace MaxAndAdmob::Mediation

namespace MaxAndAdmob::Mediation {

inline constexpr const char* kAdUnitsFile = "ad_units.json";

// A format's units from the best-paying down.
struct AdUnitLadder {
    std::string high, medium, allPrices;
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("high", &AdUnitLadder::high),
                               engine::Field("medium", &AdUnitLadder::medium),
                               engine::Field("allPrices", &AdUnitLadder::allPrices));
    }
};

struct AdmobUnits {
    std::string appId;
    std::string appOpen;
    AdUnitLadder banner;
    AdUnitLadder interstitial;
    std::string rectangle;
    std::string bannerPosition = "Top";  // an AdMob position by name: Top, Bottom, ...
    std::string rectanglePosition = "Center";
    std::string testDeviceId;  // 32 hexadecimal digits
    static constexpr auto Fields() {
        using A = AdmobUnits;
        return std::make_tuple(
            engine::Field("appId", &A::appId), engine::Field("appOpen", &A::appOpen),
            engine::Field("banner", &A::banner), engine::Field("interstitial", &A::interstitial),
            engine::Field("rectangle", &A::rectangle),
            engine::Field("bannerPosition", &A::bannerPosition),
            engine::Field("rectanglePosition", &A::rectanglePosition),
            engine::Field("testDeviceId", &A::testDeviceId));
    }
};

struct MaxUnits {
    std::string sdkKey;
    std::string banner, interstitial, rewarded;
    std::vector<float> bannerColor{0, 0, 0, 1};  // red, green, blue, alpha from 0 to 1
    static constexpr auto Fields() {
        using M = MaxUnits;
        return std::make_tuple(
            engine::Field("sdkKey", &M::sdkKey), engine::Field("banner", &M::banner),
            engine::Field("interstitial", &M::interstitial),
            engine::Field("rewarded", &M::rewarded), engine::Field("bannerColor", &M::bannerColor));
    }
};

struct AdUnits {
    AdmobUnits admob;
    MaxUnits max;
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("admob", &AdUnits::admob),
                               engine::Field("max", &AdUnits::max));
    }
};

// Overwrites `units` from the text of an ad_units.json. False, with a one-line `error`
// naming the first member at fault (and how many more there are) and `units` untouched, on
// bad JSON, an unknown member, a value of the wrong kind, a position that is not one or a
// colour that is not four shares.
bool ReadAdUnits(const std::string& json, AdUnits& units, std::string& error);

// The shipped settings, then the data directory's file over them. A file that cannot be
// used is logged and leaves the values before it.
AdUnits LoadAdUnits(const std::filesystem::path& dataDirectory);

// The AdMob position of that name; false for a name that is none.
bool AdPositionNamed(const std::string& name, sdk::admob::AdPosition& position);

// Hands the settings to the rig's components.
void ApplyAdUnits(const AdUnits& units, MaxAndAdmob::Mediation::AdsManager& ads,
                  MaxAndAdmob::Mediation::AdNetworkAdmob& admob,
                  MaxAndAdmob::Mediation::AdNetworkApplovin& applovin);

}  // namespace MaxAndAdmob::Mediation
