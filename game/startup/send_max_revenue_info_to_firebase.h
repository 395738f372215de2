// The ad-revenue reporter: every paid MAX impression (interstitial, rewarded, banner, medium
// rectangle) becomes one "ad_impression" analytics event, once analytics has started.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "sdk/max/max.h"

namespace game {

class FirebaseAnalyticsHandler;
struct FirebaseAnalyticsState;

class SendMaxRevenueInfoToFirebase : public engine::Component {
  public:
    // --- settings ------------------------------------------------------------------------
    engine::Ref<FirebaseAnalyticsHandler> firebaseAnalyticsHandler;

    // The MAX network's revenue callback; runs on the network's thread.
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::max::AdInfo& impressionData);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The handler's flag, taken on the main thread when enabled: the network's thread reads
    // it there, never through a handle to a scene object.
    std::shared_ptr<const FirebaseAnalyticsState> handlerState_;
    sdk::max::MaxService* subscribed_ = nullptr;
    std::array<engine::ListenerId, 4> listeners_{};
};

}  // namespace game
