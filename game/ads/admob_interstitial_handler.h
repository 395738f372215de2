// The AdMob interstitial: whether one is ready, and showing it for the facade.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/ref.h"
#include "sdk/admob/admob.h"

namespace MaxAndAdmob::Mediation {

class AdNetworkAdmob;

class AdmobInterstitialHandler : public engine::Component {
  public:
    engine::Ref<AdNetworkAdmob> admob;                         // setting
    std::shared_ptr<sdk::admob::InterstitialAd> interstitial;  // the held ad, or none

    // An interstitial is held and the SDK says it can be shown.
    bool IsAdmobInterstitialAdReady();
    // Shows the held interstitial once the SDK has started and the facade's gate allows.
    void ShowAdmobInterstitial();
};

}  // namespace MaxAndAdmob::Mediation
