/*
 * Starts analytics when the component is enabled and passes events and consent choices to the
 * service. The start-up answer arrives through a continuation that writes the shared state, and
 * event sending reads that state before it logs anything. Consent goes straight to the service
 * without looking at it.
 */
#include "game/startup/firebase_analytics_handler.h"

#include "engine/log.h"
#include "game/ads/ads_manager.h"

namespace game {

namespace analytics = sdk::analytics;

void FirebaseAnalyticsHandler::OnEnable() {
    InitializeFirebase();
}

// The manager set in the scene wins over the global instance; the result can still be null, so
// callers check it.
MaxAndAdmob::Mediation::AdsManager* FirebaseAnalyticsHandler::Ads() const {
    return adsManager ? adsManager.Get() : MaxAndAdmob::Mediation::AdsManager::Instance();
}

void FirebaseAnalyticsHandler::InitializeFirebase() {
    MaxAndAdmob::Mediation::AdsManager* ads = Ads();
    // Read once, now: analytics stays off until the next enabling when either is missing.
    if (!ads || !ads->IsConnectedWithInternet() || !ads->Config().UseFirebase) return;
    // The continuation runs on the service's thread: it touches only the shared state and the
    // service (which finishes its thread before it goes).
    analytics::AnalyticsService& service = analytics::Analytics();
    // The continuation holds its own share of the state and no pointer to this component, so an
    // answer that comes after the component is gone still has somewhere valid to write.
    const bool started = service.CheckAndFixDependenciesAsync(
        [state = state, &service](analytics::DependencyStatus status) {
            if (status == analytics::DependencyStatus::Available) {
                // The app goes in before the flag, so a thread that sees the flag true also finds
                // the app.
                state->app.store(service.DefaultApp());
                state->isFirebaseInitialized.store(true);
                service.LogEvent(analytics::kEventLogin);
                return;
            }
            engine::Log::Info(std::string("Could not resolve all Firebase dependencies: ") +
                              analytics::StatusName(status));
            state->isFirebaseInitialized.store(false);
        });
    if (!started) engine::Log::Info("Tavrin Exception in firebase initialization");
}

void FirebaseAnalyticsHandler::SendFirebaseEvent(const std::string& key, const std::string& sameKey,
                                                 const std::string& value) {
    MaxAndAdmob::Mediation::AdsManager* ads = Ads();
    // The remote switch is read again for each event, so turning it off stops these events even
    // after a successful start. Events that arrive before the start has finished are dropped, not
    // queued.
    if (!ads || !ads->Config().UseFirebase || !state->isFirebaseInitialized.load() ||
        !state->app.load())
        return;
    if (analytics::Analytics().LogEvent(key, {{sameKey, value}}))
        engine::Log::Info("Tavrin firebase event successfully sent" + key + ":" + value);
    else
        engine::Log::Info("Tavrin firebase event can't be send");
}

void FirebaseAnalyticsHandler::SendFirebaseConsentDetail(bool datastore, bool isAdPersonalized) {
    using analytics::ConsentStatus;
    // The map is a member and both entries are rewritten on each call, so no earlier answer
    // lingers. For example, (true, false) sends AnalyticsStorage granted and AdStorage denied.
    consentdata[analytics::ConsentType::AnalyticsStorage] =
        datastore ? ConsentStatus::Granted : ConsentStatus::Denied;
    _consentStatus = isAdPersonalized ? ConsentStatus::Granted : ConsentStatus::Denied;
    consentdata[analytics::ConsentType::AdStorage] = _consentStatus;
    analytics::Analytics().SetConsent(consentdata);
}

}  // namespace game
