// The facade's app-open ad on AdMob: one kept loaded once the SDK has started (a failed
// load asks again after a wait that doubles up to 64 s), shown on return to the foreground, or as
// soon as it loads when a scene asked for that.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "sdk/admob/admob.h"

namespace MaxAndAdmob::Mediation {

class AdNetworkAdmob;

class AdmobAppOpenHandler : public engine::Component {
  public:
    // --- settings and state, in the scene's order ----------------------------------------
    engine::Ref<AdNetworkAdmob> admob;                 // setting
    std::shared_ptr<sdk::admob::AppOpenAd> appOpenAd;  // the held ad, or none
    bool LoadingAppOpen = false;                       // a load is under way
    bool m_IsShowingAppOpenAd = false;                 // an ad is on screen
    bool ShowAppOpenOnLoad = false;                    // show the next ad that loads, then clear

    // Loads an app-open ad (nothing when there is no unit).
    void RequestAppOpenAd();
    // Shows the held app-open ad, or requests one.
    void ShowAppOpen();
    // Destroys the held ad and requests the next (nothing calls it).
    void LoadNextAppOpen();
    // Google's public sample app-open unit of the facade path.
    static std::string GetAppOpenTestId();

  private:
    void AppOpenResponse(std::shared_ptr<sdk::admob::AppOpenAd> ad,
                         std::optional<sdk::admob::AdError> error);
    void AppOpenOpened(const std::shared_ptr<sdk::admob::AppOpenAd>& ad);
    void AppOpenClosed(const std::shared_ptr<sdk::admob::AppOpenAd>& ad);
    void AppOpenFailed(const std::shared_ptr<sdk::admob::AppOpenAd>& ad);
    void DestroyAppOpen();
    void RetryAppOpen();

    int32_t loadFailures_ = 0;  // failed loads in a row
};

}  // namespace MaxAndAdmob::Mediation
