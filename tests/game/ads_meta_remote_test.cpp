#include "game/ads/ads_meta_remote.h"

#include <gtest/gtest.h>

#include "game/progress/constants.h"
#include "tests/game/ads_fixture.h"

namespace {

using game::AdType;

class AdsMetaRemoteTest : public testing_support::AdsTest {};

TEST_F(AdsMetaRemoteTest, EverySlotReadsItsOwnMemberAndTheLevelPicksTheRecord) {
    // Distinct ids per slot: 100 + slot after the threshold level, 200 + slot before it.
    game::AdsScreenMeta& a = Config().adsScreenMetaAfterSpecificLevel;
    game::AdsScreenMeta& t = Config().adsScreenMetaTillSpecificLevel;
    int slot = 0;
    engine::ForEachField(a, [&](std::string_view, int32_t& id) { id = 100 + slot++; });
    slot = 0;
    engine::ForEachField(t, [&](std::string_view, int32_t& id) { id = 200 + slot++; });
    EXPECT_EQ(a.OnStoreScreen, 113);
    EXPECT_EQ(a.OnPausePress, 106);

    Config().SpecificAdsTillLevel = 5;
    game::Constants::currentLevel = 5;  // at the threshold: the record for later levels
    for (int s = 0; s <= 13; ++s) EXPECT_EQ(remote->GetAdIdByType(static_cast<AdType>(s)), 100 + s);
    game::Constants::currentLevel = 4;  // below it: the record for early levels
    EXPECT_TRUE(remote->IsSpecificAdsLevel());
    for (int s = 0; s <= 13; ++s) EXPECT_EQ(remote->GetAdIdByType(static_cast<AdType>(s)), 200 + s);
    EXPECT_EQ(remote->adId, 213);

    for (int outside : {-1, 14, 1000}) {
        EXPECT_EQ(remote->GetAdIdByType(static_cast<AdType>(outside)), -1) << outside;
        EXPECT_EQ(remote->adId, -1);
    }
}

}  // namespace
