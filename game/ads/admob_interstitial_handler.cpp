#include "game/ads/admob_interstitial_handler.h"

#include "game/ads/ad_network_admob.h"
#include "game/ads/ads_manager.h"
#include "game/ads/debug_logger.h"

namespace MaxAndAdmob::Mediation {

bool AdmobInterstitialHandler::IsAdmobInterstitialAdReady() {
    if (!interstitial) {
        if (AdsManager* ads = AdsManager::Instance())
            if (ads->debugLogger)
                ads->debugLogger->LogMessage("tavrin Admob Interstitial - interstitial is NULL");
        return false;
    }
    return interstitial->CanShowAd();
}

// Loading interstitials arrives with the AdMob adapter; this shows one that is held.
void AdmobInterstitialHandler::ShowAdmobInterstitial() {
    if (!admob || !admob->isPluginInitialized) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->CanShowAds()) return;
    if (interstitial && interstitial->CanShowAd()) {
        if (ads->debugLogger)
            ads->debugLogger->LogMessage("tavrin Admob Test - Interstitial Showing");
        interstitial->Show();
    }
}

}  // namespace MaxAndAdmob::Mediation
