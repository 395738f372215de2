// The privacy-consent flow the ad facade starts once the remote ad configuration is
// settled; every path ends in the facade's LoadAds or StartGameWithoutAds.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace MaxAndAdmob::Mediation {
class AdsManager;
}

namespace game {

class UmpManager : public engine::Component {
  public:
    engine::Ref<MaxAndAdmob::Mediation::AdsManager>
        adsManager;  // setting; the singleton when unset

    void InitializeConscent();
};

}  // namespace game
