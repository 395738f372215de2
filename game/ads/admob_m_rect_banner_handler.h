// The AdMob medium rectangle (300x250): shown, hidden and destroyed for the facade.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace MaxAndAdmob::Mediation {

class AdNetworkAdmob;

class AdmobMRectBannerHandler : public engine::Component {
  public:
    engine::Ref<AdNetworkAdmob> admob;  // setting

    void ShowReactBanner();
    void HideReactBanner();
    void DestroyRectBannerAd();
};

}  // namespace MaxAndAdmob::Mediation
