#include "game/startup/ump_manager.h"

#include "engine/log.h"
#include "game/ads/ads_manager.h"

namespace game {

// Until the consent service is in, no consent can be gathered, so no ad is loaded: the
// start-up goes on without ads.
void UmpManager::InitializeConscent() {
    if (!adsManager) adsManager = MaxAndAdmob::Mediation::AdsManager::Instance();
    engine::Log::Info("Tavrin UmpManager::InitializeConscent");
    if (adsManager) adsManager->StartGameWithoutAds();
}

}  // namespace game
