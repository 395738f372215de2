// The exit panel ("leave the game?") that back opens from the first menu panel; it asks for
// its interstitial and, where allowed, a medium rectangle while it is open.
#pragma once

#include "engine/component.h"
#include "game/ads/ads_meta_data.h"

namespace game {

class ExitPanelHandler : public engine::Component {
  public:
    AdType adType = AdType::OnExitAd;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
