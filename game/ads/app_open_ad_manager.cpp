/*
 * Keeps one app-open ad loaded, shows it on request and loads the next once it has closed or
 * failed to show. Load results and the ad's open, close and failure events are passed through
 * ThreadDispatcher, so ad, loadTime and isShowingAd change on the main thread only. Listeners of
 * onAppOpenAdCallback learn whether each load succeeded.
 */
#include "game/ads/app_open_ad_manager.h"

#include <memory>

#include "engine/log.h"
#include "engine/statics.h"
#include "engine/strings.h"
#include "game/dispatch/thread_dispatcher.h"

namespace MaxAndAdmob::Mediation {
namespace {

std::unique_ptr<AppOpenAdManager>& Slot() {
    static std::unique_ptr<AppOpenAdManager> instance;
    // Registered on first use of the slot. The reset drops the instance and the static event's
    // listeners together, and the next Instance() call starts afresh.
    static const engine::StaticReset staticsReset([] {
        instance.reset();
        AppOpenAdManager::onAppOpenAdCallback.Clear();
    });
    return instance;
}

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    std::unique_ptr<AppOpenAdManager>& instance = Slot();
    if (!instance) instance = std::make_unique<AppOpenAdManager>();
    return *instance;
}

// Needs both an ad and an age below kAdLifetime; an ad exactly that old no longer counts.
bool AppOpenAdManager::IsAdAvailable() const {
    return ad && std::chrono::system_clock::now() - loadTime < kAdLifetime;
}

void AppOpenAdManager::LoadAd(const std::string& adID) {
    // Kept so that Replace can load again without being given the id.
    AD_UNIT_ID = adID;
    LoadAd();
}

void AppOpenAdManager::LoadAd() {
    sdk::admob::Admob().LoadAppOpenAd(
        engine::Trim(AD_UNIT_ID), sdk::admob::AdRequest{},
        [](std::shared_ptr<sdk::admob::AppOpenAd> loaded,
           std::optional<sdk::admob::AdError> error) {
            // Held and read on the main thread, as ad, loadTime and isShowingAd are.
            ThreadDispatcher::Enqueue([loaded, error] { Instance().Loaded(loaded, error); });
        });
}

void AppOpenAdManager::Loaded(std::shared_ptr<sdk::admob::AppOpenAd> loaded,
                              std::optional<sdk::admob::AdError> error) {
    // A missing ad counts as a failure even without an error. An ad held from before stays in
    // place with its own load time.
    if (error || !loaded) {
        onAppOpenAdCallback.Invoke(false);
        return;
    }
    ad = std::move(loaded);
    loadTime = std::chrono::system_clock::now();
    // Listening before anyone is told: a listener may show the ad at once.
    ListenTo(ad);
    onAppOpenAdCallback.Invoke(true);
    engine::Log::Info("AppOpen add loaded successfully");
}

// The handlers capture neither the ad nor this object and go through Instance() instead, so the ad
// does not keep itself alive through its own events.
void AppOpenAdManager::ListenTo(const std::shared_ptr<sdk::admob::AppOpenAd>& loaded) {
    loaded->onAdPaid.Add([](const sdk::admob::AdValue& value) {
        engine::Log::Info(
            engine::Str("App open ad paid ", value.valueMicros, " ", value.currencyCode, "."));
    });
    loaded->onAdImpressionRecorded.Add(
        [] { engine::Log::Info("App open ad recorded an impression."); });
    loaded->onAdClicked.Add([] { engine::Log::Info("App open ad was clicked."); });
    loaded->onAdFullScreenContentOpened.Add([] {
        engine::Log::Info("App open ad full screen content opened.");
        engine::Log::Info("Displayed app open ad");
        ThreadDispatcher::Enqueue([] { Instance().isShowingAd = true; });
    });
    loaded->onAdFullScreenContentClosed.Add([] {
        engine::Log::Info("App open ad full screen content closed.");
        ThreadDispatcher::Enqueue([] {
            // Cleared before the replacement is requested, so the flag no longer blocks showing
            // when the next ad arrives.
            Instance().isShowingAd = false;
            Instance().Replace();
        });
    });
    loaded->onAdFullScreenContentFailed.Add([](const sdk::admob::AdError& error) {
        engine::Log::Error("App open ad failed to open full screen content with error : " +
                           error.ToString());
        ThreadDispatcher::Enqueue([] { Instance().Replace(); });
    });
}

void AppOpenAdManager::Replace() {
    if (ad) ad->Destroy();
    // With no ad held, IsAdAvailable answers false until the new load has finished.
    ad = nullptr;
    LoadAd();
}

void AppOpenAdManager::ShowAdIfAvailable() {
    // Availability is tested first, which guarantees ad is not null for Show. Without a usable ad
    // nothing happens, and no load is started from here.
    if (IsAdAvailable() && !isShowingAd) ad->Show();
}

}  // namespace MaxAndAdmob::Mediation
