// The analytics sender: starts the analytics service when enabled (if online and switched
// on by the remote configuration), sends named events with one text parameter (forwarded
// by the ad facade), and hands the player's storage consent to the service.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/ads/ads_partners.h"
#include "sdk/analytics/analytics.h"

namespace MaxAndAdmob::Mediation {
class AdsManager;
}

namespace game {

// What the analytics service's thread writes and other threads read: kept apart from the
// component so a late answer or a revenue callback never reaches a destroyed handler.
struct FirebaseAnalyticsState {
    std::atomic<sdk::analytics::App> app{};
    // Written after `app`; readers check it first.
    std::atomic<bool> isFirebaseInitialized{false};
};

class FirebaseAnalyticsHandler : public MaxAndAdmob::Mediation::AnalyticsSink {
  public:
    // --- settings ------------------------------------------------------------------------
    engine::Ref<MaxAndAdmob::Mediation::AdsManager> adsManager;

    // --- state ---------------------------------------------------------------------------
    // Holds isFirebaseInitialized and app.
    const std::shared_ptr<FirebaseAnalyticsState> state =
        std::make_shared<FirebaseAnalyticsState>();
    sdk::analytics::ConsentStatus _consentStatus = sdk::analytics::ConsentStatus::Denied;
    sdk::analytics::ConsentMap consentdata;

    bool FirebaseInitialized() const override { return state->isFirebaseInitialized.load(); }

    void InitializeFirebase();
    void SendFirebaseEvent(const std::string& key, const std::string& sameKey,
                           const std::string& value) override;
    void SendFirebaseConsentDetail(bool datastore, bool isAdPersonalized) override;

  protected:
    void OnEnable() override;

  private:
    MaxAndAdmob::Mediation::AdsManager* Ads() const;
};

}  // namespace game
