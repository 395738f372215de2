/*
 * Turns a screen's ad slot into a serving id for the ad facade, and chooses between hiding and
 * showing the banner.
 */
#include "game/ads/screen_ads.h"

#include "game/ads/ads_manager.h"
#include "game/ads/ads_meta_remote.h"

namespace game::screen_ads {

using MaxAndAdmob::Mediation::AdsManager;

int32_t ServingId(AdsManager& ads, AdType slot) {
    AdsMetaRemote* remote = ads.adsMetaRemote.Get();
    // Without the remote configuration the facade is still called, with -1 as the id.
    return remote ? remote->GetAdIdByType(slot) : -1;
}

void ShowInterstitial(AdType slot) {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(ServingId(*ads, slot));
}

void ShowOrHideBanner() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    if (ads->Config().HideBannerInStart)
        ads->HideBanner();
    else
        ads->ShowBanner(ads->Config().BannerAd);
}

}  // namespace game::screen_ads
