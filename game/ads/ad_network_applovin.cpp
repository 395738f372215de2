#include "game/ads/ad_network_applovin.h"

#include "engine/strings.h"
#include "game/ads/ads_manager.h"
#include "sdk/max/max.h"

namespace MaxAndAdmob::Mediation {

// Listening for the SDK's start, banner creation and load retries arrive with the MAX
// adapter; until then nothing hears the SDK start, so everything below stops at
// isPluginInitialized.
void AdNetworkApplovin::Initialize() {
    AdsManager* ads = Manager();
    sdk::max::MaxService& max = sdk::max::Max();
    max.SetIsAgeRestrictedUser(ads && ads->isForFamily);
    max.SetHasUserConsent(ads && ads->personalizedAds);
    max.SetSdkKey(engine::Trim(maxAppId));
    max.InitializeSdk();
}

AdsManager* AdNetworkApplovin::Manager() const {
    return adsManager ? adsManager.Get() : AdsManager::Instance();
}

bool AdNetworkApplovin::HasBanner() {
    return isBannerCreated && isBannerLoaded;
}

void AdNetworkApplovin::ShowMaxBanner() {
    if (isPluginInitialized && isBannerLoaded)
        sdk::max::Max().ShowBanner(engine::Trim(maxBannerAdId));
}

void AdNetworkApplovin::HideBanner() {
    if (isPluginInitialized && isBannerCreated)
        sdk::max::Max().HideBanner(engine::Trim(maxBannerAdId));
}

void AdNetworkApplovin::DestroyBanner() {
    if (!isPluginInitialized) return;
    isBannerLoaded = false;
    if (!isBannerCreated) return;
    isBannerCreated = false;
    sdk::max::Max().DestroyBanner(engine::Trim(maxBannerAdId));
}

bool AdNetworkApplovin::IsMaxInterstitialAdReady() {
    return sdk::max::Max().IsInterstitialReady(engine::Trim(maxInterstitialId));
}

void AdNetworkApplovin::ShowInterstitial() {
    AdsManager* ads = Manager();
    if (isPluginInitialized && ads && ads->CanShowAds())
        sdk::max::Max().ShowInterstitial(engine::Trim(maxInterstitialId), "", "");
}

void AdNetworkApplovin::ShowRewardedVideo() {
    if (!isPluginInitialized) return;
    const std::string unit = engine::Trim(maxRewardedId);
    if (sdk::max::Max().IsRewardedAdReady(unit))
        sdk::max::Max().ShowRewardedAd(unit, "", "");
    else
        sdk::max::Max().LoadRewardedAd(unit);
}

}  // namespace MaxAndAdmob::Mediation
