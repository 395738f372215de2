// The AdMob anchored banner: requested, shown, hidden and destroyed for the facade.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace MaxAndAdmob::Mediation {

class AdNetworkAdmob;

class AdmobBannerHandler : public engine::Component {
  public:
    engine::Ref<AdNetworkAdmob> admob;  // setting
    bool AdmobBannerIsLoaded = false;   // the current banner view holds a loaded ad

    void RequestAdmobBanner();
    void ShowAdmobBanner();
    void HideAdmobBanner();
    void DestroyBanner();
};

}  // namespace MaxAndAdmob::Mediation
