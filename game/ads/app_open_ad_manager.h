// The splash path's app-open ads: a plain object, made on first use and kept for the run,
// that loads one app-open ad, says when the load has answered, and shows the ad while it is
// less than four hours old and no other is on screen.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/event.h"
#include "sdk/admob/admob.h"

namespace MaxAndAdmob::Mediation {

class AppOpenAdManager {
  public:
    using OnAppOpenAdCallback = engine::Event<bool>;

    // An ad counts as available for this long after its load.
    static constexpr std::chrono::hours kAdLifetime{4};

    std::chrono::system_clock::time_point loadTime;  // UTC: when the held ad loaded
    std::string AD_UNIT_ID;                          // unit to load
    std::shared_ptr<sdk::admob::AppOpenAd> ad;       // the held ad, or none
    bool isShowingAd = false;                        // an ad is on screen
    // Raised on the main thread after every load answer: true loaded, false failed.
    static inline OnAppOpenAdCallback onAppOpenAdCallback;

    // The singleton, made on first use. Main thread.
    static AppOpenAdManager& Instance();

    // An ad is held and was loaded less than four hours ago.
    bool IsAdAvailable() const;
    void LoadAd(const std::string& adID);
    // Loads an app-open ad for AD_UNIT_ID; the answer reaches the main thread.
    void LoadAd();
    // Shows the held ad when it is available and none is on screen.
    void ShowAdIfAvailable();

  private:
    void Loaded(std::shared_ptr<sdk::admob::AppOpenAd> loaded,
                std::optional<sdk::admob::AdError> error);
    void ListenTo(const std::shared_ptr<sdk::admob::AppOpenAd>& loaded);
    // The held ad is gone (closed or failed): drop it and load the next.
    void Replace();
};

}  // namespace MaxAndAdmob::Mediation
