// The analytics sender: named events with one text parameter, forwarded by the ad facade.
#pragma once

#include <string>

#include "engine/component.h"

namespace game {

class FirebaseAnalyticsHandler : public engine::Component {
  public:
    // `key` is the event name, `sameKey` the name of its one parameter, `value` its value.
    void SendFirebaseEvent(const std::string& key, const std::string& sameKey,
                           const std::string& value);
};

}  // namespace game
