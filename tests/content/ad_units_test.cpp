/*
 * Follows the ad unit settings from the shipped values, through an optional override file in the
 * data directory, to the components that BuildAdsManager puts in a scene. LoadAdUnits takes a
 * directory and returns the shipped units with that file's members laid over them; ReadAdUnits
 * does the parsing step on a text and reports failure through its result and an error message. The
 * override file has to be written before the scene is built or LoadAdUnits is called, because that
 * is when it is read.
 */
#include "game/ads/ad_units.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "content/ads_rig.h"
#include "engine/log.h"
#include "engine/object.h"
#include "game/ads/ad_network_admob.h"
#include "game/ads/ad_network_applovin.h"
#include "game/ads/ads_manager.h"
#include "tests/support/world_fixture.h"

namespace {

using MaxAndAdmob::Mediation::AdNetworkAdmob;
using MaxAndAdmob::Mediation::AdNetworkApplovin;
using MaxAndAdmob::Mediation::AdsManager;

class AdUnitsTest : public testing_support::WorldTest {};

TEST_F(AdUnitsTest, TheShippedUnitsReachTheRigAndTheDataDirectoryOverridesMemberByMember) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // scene loads. It gives the medium banner but not the high one, to show that merging goes down
    // to single members.
    std::ofstream(platform().dataDir / MaxAndAdmob::Mediation::kAdUnitsFile)
        << R"({"admob": {"banner": {"medium": "my-medium"}, "bannerPosition": "Bottom"},
               "max": {"sdkKey": " my-key "}})";
    LoadScene("Start", [](engine::World& w) { content::BuildAdsManager(w); });
    auto* admob = world().FindObjectOfType<AdNetworkAdmob>();
    auto* applovin = world().FindObjectOfType<AdNetworkApplovin>();
    auto* ads = world().FindObjectOfType<AdsManager>();
    ASSERT_TRUE(admob && applovin && ads);
    // Nothing here creates this directory, so no override applies and the result is the shipped
    // set to compare with.
    const MaxAndAdmob::Mediation::AdUnits shipped =
        MaxAndAdmob::Mediation::LoadAdUnits(platform().dataDir / "elsewhere");
    // Without this, the next comparison could pass on two empty strings.
    EXPECT_FALSE(shipped.admob.banner.high.empty());
    EXPECT_EQ(admob->admobHighBannerID, shipped.admob.banner.high);
    EXPECT_EQ(admob->admobMediumBannerID, "my-medium");
    EXPECT_EQ(admob->admobHighInterstitialID, shipped.admob.interstitial.high);
    EXPECT_EQ(admob->AppOpenID, shipped.admob.appOpen);
    EXPECT_EQ(admob->testDeviceId.size(), 32u);
    EXPECT_EQ(ads->admobBannerPosition, sdk::admob::AdPosition::Bottom);
    EXPECT_EQ(applovin->maxAppId, " my-key ") << "trimmed where it is used";
    EXPECT_EQ(applovin->maxInterstitialId, shipped.max.interstitial);
    EXPECT_NE(applovin->maxRewardedId, "YOUR_Rewarded_AD_UNIT_ID");
    EXPECT_EQ(shipped.admob.bannerPosition, "Top") << "the banner keeps the HUD's top strip";
}

TEST_F(AdUnitsTest, AFileThatCannotBeUsedIsNamedAndChangesNothing) {
    // One row per kind of mistake: broken syntax, a misspelt member, an unknown position, a colour
    // with a component of 2, and a number where a string belongs. The messages give the dotted
    // path of the member at fault.
    const std::tuple<const char*, const char*> bad[] = {
        {"{", "not valid JSON"},
        {R"({"admob": {"baner": {}}})", "unknown member 'admob.baner'"},
        {R"({"admob": {"bannerPosition": "Middle"}})", "member 'admob.bannerPosition'"},
        {R"({"max": {"bannerColor": [0, 0, 2, 1]}})", "member 'max.bannerColor'"},
        {R"({"max": {"sdkKey": 7}})", "member 'max.sdkKey': expected a string"}};
    for (const auto& [text, message] : bad) {
        MaxAndAdmob::Mediation::AdUnits units;
        // A marker value shows whether a failed read touched its target; the last row aims at this
        // very member.
        units.max.sdkKey = "kept";
        std::string error;
        EXPECT_FALSE(MaxAndAdmob::Mediation::ReadAdUnits(text, units, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << " gave: " << error;
        EXPECT_EQ(units.max.sdkKey, "kept");
    }
    std::ofstream(platform().dataDir / MaxAndAdmob::Mediation::kAdUnitsFile)
        << R"({"max": {"sdkKey": 7}})";
    // The capture has to exist before the load, or the message would be missed.
    engine::LogCapture log;
    const MaxAndAdmob::Mediation::AdUnits units =
        MaxAndAdmob::Mediation::LoadAdUnits(platform().dataDir);
    EXPECT_TRUE(log.Contains("ad_units.json: member 'max.sdkKey': expected a string"));
    EXPECT_FALSE(units.max.sdkKey.empty()) << "the shipped key stays";
    // Read again (the splash and the start-up scene both read it): said once.
    MaxAndAdmob::Mediation::LoadAdUnits(platform().dataDir);
    // Counts over both loads, so a second report of the same mistake would make this 2.
    int said = 0;
    for (const engine::LogLine& line : log.Lines())
        said += line.text.find("member 'max.sdkKey'") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1);
}

}  // namespace
