// The splash scene's app-open ad: loads one at the start, shows it as soon as it has loaded,
// and a second after the answer (or five seconds without one) goes on to "LoadingScene"; while
// enabled it also shows an available app-open ad on every second return to the foreground.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "sdk/admob/admob.h"

namespace MaxAndAdmob::Mediation {

// Google's public sample app-open unit of the splash path.
inline constexpr const char* kSampleSplashAppOpenUnit = "ca-app-pub-3940256099942544/3419835294";

class ShowAppOpenAd : public engine::Component {
  public:
    // --- settings, in the scene's order --------------------------------------------------
    bool isAppOpenScene = false;  // this scene runs the splash path
    std::string AppOpenID;        // the unit
    bool isTestAds = false;       // use Google's sample unit
    bool isShow = true;           // the every-second-foreground toggle

    // The scene the splash goes on to.
    static constexpr const char* kNextScene = "LoadingScene";
    // How long the splash waits for the load answer (game seconds) before it goes on.
    static constexpr float kMaxWaitSeconds = 5.0f;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    void ShowFirstTimeAd(bool isAdLoaded);
    void LoadNextLevel();
    void GiveUpWaiting();
    void OnAppStateChanged(sdk::admob::AppState state);

    engine::ListenerId appStateListener_ = 0;
    engine::ListenerId loadListener_ = 0;
};

}  // namespace MaxAndAdmob::Mediation
