// Lets a scene have the next app-open ad that loads on the facade path shown at once, from
// the second launch of the game on (the first launch ever only marks that it happened).
#pragma once

#include <string>

#include "engine/component.h"

namespace MaxAndAdmob::Mediation {

class AppOpenAdapter : public engine::Component {
  public:
    std::string admobAppId;  // setting: the game's AdMob application; nothing reads it

    // False on the very first check ever, true afterwards ("ShowAppOpen" is written then).
    bool CanSHowAppOpenAfterwards();

  protected:
    void OnStart() override;
    void OnDisable() override;
};

}  // namespace MaxAndAdmob::Mediation
