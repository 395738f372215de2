// The AdMob anchored adaptive banner: requested along its unit ladder ("high", "medium",
// "all prices"), shown, hidden and destroyed for the facade. A load starts the ladder again
// at "high"; a failed load retries once on the next rung, then stops.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "sdk/admob/admob.h"

namespace MaxAndAdmob::Mediation {

class AdNetworkAdmob;

// Google's public sample banner unit, used by every banner request in test mode.
inline constexpr const char* kSampleBannerUnit = "ca-app-pub-3940256099942544/6300978111";

class AdmobBannerHandler : public engine::Component {
  public:
    // --- settings and state, in the scene's order ----------------------------------------
    engine::Ref<AdNetworkAdmob> admob;  // setting
    bool AdmobBannerIsLoaded = false;   // the current banner view holds a loaded ad
    std::string admobBannerID;          // unit of the current request
    std::shared_ptr<sdk::admob::BannerView> bannerView;  // or none
    sdk::admob::AdSize adSize;                           // no operation uses it
    int32_t admobBannerType = 0;  // width mode, from the configuration's BannerType
    bool highBannerCalled = false;
    bool mediumBannerCalled = false;

    // A new banner view on the next rung of the ladder, loaded at once.
    void RequestAdmobBanner();
    void ShowAdmobBanner();
    void HideAdmobBanner();
    // Destroys the view; the reference stays until the next request.
    void DestroyBanner();
    bool IsBannerLoaded() const { return AdmobBannerIsLoaded; }
    void ResetBannerValues();

  private:
    std::string GetSetAdmobBannerIDByPriority();
    void ListenToBannerAdEvents(const std::shared_ptr<sdk::admob::BannerView>& view);
    // The SDK's answers, on the main thread; an answer of a view that has been replaced
    // since changes nothing.
    void BannerLoaded(const std::shared_ptr<sdk::admob::BannerView>& view);
    void BannerFailed(const std::shared_ptr<sdk::admob::BannerView>& view);
    // The width the request asks for, by admobBannerType.
    int BannerWidth() const;
};

}  // namespace MaxAndAdmob::Mediation
