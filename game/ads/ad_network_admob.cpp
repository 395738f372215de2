#include "game/ads/ad_network_admob.h"

#include "game/ads/ads_manager.h"
#include "sdk/admob/admob.h"

namespace MaxAndAdmob::Mediation {

// Handling the SDK's answer (and the first requests after it) arrives with the AdMob
// adapter; until then the SDK starts but nothing is requested.
void AdNetworkAdmob::Initialize() {
    AdsManager* ads = adsManager ? adsManager.Get() : AdsManager::Instance();
    if (!ads || !ads->IsConnectedWithInternet()) return;
    sdk::admob::AdmobService& network = sdk::admob::Admob();
    network.SetiOSAppPauseOnBackground(true);
    network.SetRaiseAdEventsOnMainThread(false);
    network.Initialize([](const sdk::admob::InitializationStatus&) {});
}

}  // namespace MaxAndAdmob::Mediation
