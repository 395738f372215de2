/*
 * Turns the ad network's paid-impression callbacks into analytics events. Enabling takes a share
 * of the analytics handler's state and adds one listener to each of four ad formats; the listeners
 * and the public callback lead to the same reporting function, which checks the state's flag
 * first. Disabling removes the listeners by the ids kept from enabling.
 */
#include "game/startup/send_max_revenue_info_to_firebase.h"

#include "game/startup/firebase_analytics_handler.h"
#include "sdk/analytics/analytics.h"

namespace game {
namespace {

void Report(const FirebaseAnalyticsState* handler, const std::string& adUnitId,
            const sdk::max::AdInfo& impression) {
    (void)adUnitId;  // the impression names its own ad unit
    // Only the flag gates revenue: the remote configuration's switch is not looked at here.
    if (!handler || !handler->isFirebaseInitialized.load()) return;
    // The revenue is passed on as the network gives it, with no conversion; the currency is always
    // labelled USD.
    sdk::analytics::Analytics().LogEvent("ad_impression",
                                         {{"ad_platform", "AppLovin"},
                                          {"ad_source", impression.networkName},
                                          {"ad_unit_name", impression.adUnitIdentifier},
                                          {"value", impression.revenue},
                                          {"ad_format", impression.adFormat},
                                          {"currency", "USD"}});
}

}  // namespace

void SendMaxRevenueInfoToFirebase::OnEnable() {
    handlerState_ = firebaseAnalyticsHandler ? firebaseAnalyticsHandler->state : nullptr;
    subscribed_ = &sdk::max::Max();
    // Each listener keeps its own share of the state instead of capturing this component, so a
    // callback still running during teardown reads valid memory.
    auto listener = [handler = handlerState_](const std::string& adUnitId,
                                              const sdk::max::AdInfo& info) {
        Report(handler.get(), adUnitId, info);
    };
    // The order of the ids matters: OnDisable removes them by position, 0 interstitial, 1
    // rewarded, 2 banner and 3 medium rectangle, so a new format must be added in both places.
    listeners_ = {subscribed_->interstitialEvents.onAdRevenuePaid.Add(listener),
                  subscribed_->rewardedEvents.onAdRevenuePaid.Add(listener),
                  subscribed_->bannerEvents.onAdRevenuePaid.Add(listener),
                  subscribed_->mrecEvents.onAdRevenuePaid.Add(listener)};
}

void SendMaxRevenueInfoToFirebase::OnDisable() {
    // The network it subscribed to, unless it was replaced since (its events went with it).
    if (subscribed_ && subscribed_ == &sdk::max::Max()) {
        subscribed_->interstitialEvents.onAdRevenuePaid.Remove(listeners_[0]);
        subscribed_->rewardedEvents.onAdRevenuePaid.Remove(listeners_[1]);
        subscribed_->bannerEvents.onAdRevenuePaid.Remove(listeners_[2]);
        subscribed_->mrecEvents.onAdRevenuePaid.Remove(listeners_[3]);
    }
    // Cleared so that another disable without an enable between them removes nothing.
    subscribed_ = nullptr;
}

void SendMaxRevenueInfoToFirebase::OnAdRevenuePaidEvent(const std::string& adUnitId,
                                                        const sdk::max::AdInfo& impressionData) {
    // Before the first enabling the state is null and the call does nothing.
    Report(handlerState_.get(), adUnitId, impressionData);
}

}  // namespace game
