// The ads a screen asks for as it opens: the interstitial of its slot and the banner as the
// configuration wants it. Each call does nothing when the game runs without the ad facade.
#pragma once

#include <cstdint>

#include "game/ads/ads_meta_data.h"

namespace MaxAndAdmob::Mediation {
class AdsManager;
}

namespace game::screen_ads {

// The slot's serving id from the facade's configuration; -1 (no ad) without one.
int32_t ServingId(MaxAndAdmob::Mediation::AdsManager& ads, AdType slot);
void ShowInterstitial(AdType slot);
// Hidden when the configuration says so at start, otherwise shown by its serving id.
void ShowOrHideBanner();

}  // namespace game::screen_ads
