#include "game/ads/show_app_open_ad.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/dispatch/thread_dispatcher.h"

namespace MaxAndAdmob::Mediation {

void ShowAppOpenAd::OnEnable() {
    // The notifier speaks on the SDK's thread; the toggle lives on the main thread.
    appStateListener_ = sdk::admob::Admob().appStateChanged.Add(
        OnMainThread(this, [](ShowAppOpenAd& splash, sdk::admob::AppState state) {
            if (splash.IsActiveAndEnabled()) splash.OnAppStateChanged(state);
        }));
}

void ShowAppOpenAd::OnDisable() {
    sdk::admob::Admob().appStateChanged.Remove(appStateListener_);
    appStateListener_ = 0;
}

void ShowAppOpenAd::OnDestroy() {
    AppOpenAdManager::onAppOpenAdCallback.Remove(loadListener_);
}

void ShowAppOpenAd::OnStart() {
    // The load answer reaches the main thread through the dispatcher, which a splash scene
    // without an ad facade must have too.
    ThreadDispatcher::Initialize();
    if (!isAppOpenScene) return;
    if (isTestAds) AppOpenID = kSampleSplashAppOpenUnit;
    AppOpenAdManager& manager = AppOpenAdManager::Instance();
    manager.AD_UNIT_ID = AppOpenID;
    manager.LoadAd();
    loadListener_ = AppOpenAdManager::onAppOpenAdCallback.Add(
        [self = engine::Ref<ShowAppOpenAd>(this)](bool isAdLoaded) {
            if (ShowAppOpenAd* splash = self.Get()) splash->ShowFirstTimeAd(isAdLoaded);
        });
    // A network that never answers must not hold the title screen for ever.
    Invoke(&ShowAppOpenAd::GiveUpWaiting, kMaxWaitSeconds);
}

void ShowAppOpenAd::GiveUpWaiting() {
    if (!loadListener_) return;  // the answer came
    engine::Log::Warning(engine::Str("ads: the app-open ad did not answer within ", kMaxWaitSeconds,
                                     " s; the splash goes on without it"));
    AppOpenAdManager::onAppOpenAdCallback.Remove(loadListener_);
    loadListener_ = 0;
    LoadNextLevel();
}

void ShowAppOpenAd::ShowFirstTimeAd(bool isAdLoaded) {
    if (!loadListener_) return;  // given up on already: the splash has gone on
    if (isAdLoaded) AppOpenAdManager::Instance().ShowAdIfAvailable();
    AppOpenAdManager::onAppOpenAdCallback.Remove(loadListener_);
    loadListener_ = 0;
    Invoke(&ShowAppOpenAd::LoadNextLevel, 1.0f);
}

void ShowAppOpenAd::LoadNextLevel() {
    GetObject().GetWorld().LoadSceneAsync(kNextScene);
}

void ShowAppOpenAd::OnAppStateChanged(sdk::admob::AppState state) {
    const bool foreground = state == sdk::admob::AppState::Foreground;
    engine::Log::Info(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
    if (!foreground) return;
    const bool wasShow = isShow;
    isShow = !isShow;
    if (!wasShow) AppOpenAdManager::Instance().ShowAdIfAvailable();
}

}  // namespace MaxAndAdmob::Mediation
