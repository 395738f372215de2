// The AdMob interstitial: loaded along its unit ladder ("high", "medium", "all prices"),
// shown for the facade, and reloaded from "high" once the player closes it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "sdk/admob/admob.h"

namespace MaxAndAdmob::Mediation {

class AdNetworkAdmob;

// Google's public sample interstitial unit, used by every request in test mode.
inline constexpr const char* kSampleInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";

class AdmobInterstitialHandler : public engine::Component {
  public:
    // --- settings and state, in the scene's order ----------------------------------------
    engine::Ref<AdNetworkAdmob> admob;                         // setting
    std::string admobInterstitialID;                           // unit of the current request
    std::shared_ptr<sdk::admob::InterstitialAd> interstitial;  // the held ad, or none
    bool highInterstitialCalled = false;
    bool mediumInterstitialCalled = false;
    bool allPriceInterstitialCalled = false;

    // An interstitial is held and the SDK says it can be shown.
    bool IsAdmobInterstitialAdReady();
    // Shows the held interstitial, or asks for one, once the SDK has started and the
    // facade's gate allows.
    void ShowAdmobInterstitial();
    // Loads an interstitial on the next rung of the ladder.
    void RequestAdmobInterstitial();
    // Destroys the held interstitial; the reference stays.
    void DestroyInterstitial();
    void ResetInterstitialValues();

  private:
    std::string GetSetAdmobInterstitialIDByPriority();
    void RegisterEventHandlers(const std::shared_ptr<sdk::admob::InterstitialAd>& interstitialAd);
    // The SDK's answers, on the main thread.
    void InterstitialLoaded(std::shared_ptr<sdk::admob::InterstitialAd> ad,
                            std::optional<sdk::admob::AdError> error);
    void InterstitialClosed();
    void InterstitialFailedToShow(const sdk::admob::AdError& error);
    bool AllRungsTried() const;
};

}  // namespace MaxAndAdmob::Mediation
