// The AdMob medium rectangle (300x250): loaded hidden, shown, hidden and destroyed for the
// facade, and reloaded when the player comes back from the advertiser's page.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "sdk/admob/admob.h"

namespace MaxAndAdmob::Mediation {

class AdNetworkAdmob;

class AdmobMRectBannerHandler : public engine::Component {
  public:
    // --- settings and state, in the scene's order ----------------------------------------
    engine::Ref<AdNetworkAdmob> admob;                       // setting
    std::shared_ptr<sdk::admob::BannerView> rectBannerView;  // or none
    bool isReactBannerLoaded = false;
    bool isReactBannerShowing = false;  // on the screen now
    std::string mrecBannerID;           // unit of the current request

    bool IsReactBannerLoaded() const { return isReactBannerLoaded; }

    // Shows the loaded rectangle, or asks for one (which stays hidden once it loads).
    void ShowReactBanner();
    void HideReactBanner();
    // Destroys the view; the reference stays until the next request.
    void DestroyRectBannerAd();
    // A new rectangle view, loaded at once and hidden when it has loaded.
    void RequestAdmobRectBannerAd();
    // Destroys the view and, when rectangles may be shown, asks for a new one.
    void DestroyRectNativeBannerAndRequestNewOne();

  private:
    void ListenToReactBannerAdEvents(const std::shared_ptr<sdk::admob::BannerView>& view);
    // The SDK's answers, on the main thread; an answer of a replaced view changes nothing.
    void RectLoaded(const std::shared_ptr<sdk::admob::BannerView>& view);
    void RectFailed(const std::shared_ptr<sdk::admob::BannerView>& view);
    void RectClosed(const std::shared_ptr<sdk::admob::BannerView>& view);
    // Rectangles are allowed now: the facade's gate and the configuration's ShowReactBanner.
    bool MayShow() const;
};

}  // namespace MaxAndAdmob::Mediation
