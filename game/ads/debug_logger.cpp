/*
 * Forwards messages to the engine log and looks up the ad facade on enable unless one is set.
 */
#include "game/ads/debug_logger.h"

#include "engine/log.h"
#include "game/ads/ads_manager.h"

namespace MaxAndAdmob::Mediation {

void DebugLogger::OnEnable() {
    if (!adsManager) adsManager = AdsManager::Instance();
}

void DebugLogger::LogMessage(const std::string& messageToLog) {
    engine::Log::Info(messageToLog);
}

}  // namespace MaxAndAdmob::Mediation
