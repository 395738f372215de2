#include "game/startup/firebase_analytics_handler.h"

#include "engine/log.h"

namespace game {

// Until the analytics service is in, events go to the log so a run still shows them.
void FirebaseAnalyticsHandler::SendFirebaseEvent(const std::string& key, const std::string& sameKey,
                                                 const std::string& value) {
    engine::Log::Info("analytics: " + key + " " + sameKey + "=" + value);
}

}  // namespace game
