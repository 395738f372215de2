// What the ad facade holds of the start-up's components: the consent flow it starts once the
// remote configuration is settled, and the analytics sender its events go to (which the
// start-up also reaches through the facade). The start-up's components implement them, so
// the facade never includes the start-up.
#pragma once

#include <string>

#include "engine/component.h"

namespace MaxAndAdmob::Mediation {

class ConsentStep : public engine::Component {
  public:
    // Called by the ad manager once the remote configuration is settled.
    virtual void InitializeConscent() = 0;
};

class AnalyticsSink : public engine::Component {
  public:
    // `key` is the event name, `sameKey` the name of its one parameter, `value` its value.
    virtual void SendFirebaseEvent(const std::string& key, const std::string& sameKey,
                                   const std::string& value) = 0;
    // Whether the analytics service has started.
    virtual bool FirebaseInitialized() const = 0;
    // Analytics storage granted (`datastore`) and ad storage granted (personalised ads).
    virtual void SendFirebaseConsentDetail(bool datastore, bool isAdPersonalized) = 0;
};

}  // namespace MaxAndAdmob::Mediation
