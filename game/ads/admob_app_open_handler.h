// The facade's app-open ad on AdMob: shown on return to the foreground, or as soon as it
// loads when a scene asked for that.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace MaxAndAdmob::Mediation {

class AdNetworkAdmob;

class AdmobAppOpenHandler : public engine::Component {
  public:
    engine::Ref<AdNetworkAdmob> admob;  // setting
    bool ShowAppOpenOnLoad = false;     // show the next ad that loads, then clear

    // Shows the held app-open ad, or requests one.
    void ShowAppOpen();
};

}  // namespace MaxAndAdmob::Mediation
