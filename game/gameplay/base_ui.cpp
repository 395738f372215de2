/*
 * Opening the screen requests its interstitial and, if both the screen and the configuration allow
 * it, the rectangle banner; closing it hides or replaces that banner. Home, Replay and Next
 * schedule a delayed scene load and then share BeginSceneChange, whose flag blocks further presses
 * until the screen is disabled. Resume closes the screen without loading anything.
 */
#include "game/gameplay/base_ui.h"

#include "engine/object.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/ads/ads_manager.h"
#include "game/ads/screen_ads.h"
#include "game/progress/constants.h"
#include "game/progress/scene_names.h"

namespace game {

using MaxAndAdmob::Mediation::AdsManager;

bool BaseUI::RectBannerAllowed(const AdsMetaData& config, AdType slot) {
    switch (slot) {
        case AdType::PausePanelAd:
            return config.CanShowRectBannerOnPause;
        case AdType::LevelCompleteAd:
            return config.CanShowRectBanenrOnLevelComplete;
        case AdType::LevelFailAd:
            return config.CanShowRectBannerOnLevelFail;
        // Other slots get no rectangle, even when showRectBanner is set.
        default:
            return false;
    }
}

void BaseUI::OnEnable() {
    if (!adsManager) adsManager = AdsManager::Instance();
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->ShowInterstitial(screen_ads::ServingId(*ads, adType));
    if (showRectBanner && adsManager && RectBannerAllowed(adsManager->Config(), adType))
        ads->ShowReactBanner();
}

void BaseUI::OnDisable() {
    // Closing the screen cancels its pending scene change, so its buttons work again.
    sceneChangeScheduled_ = false;
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !showRectBanner) return;
    if (destroyRectBannerOnDisable)
        ads->DestroyRectBannerAndRequestNewOne();
    else
        ads->HideRectBanner();
}

void BaseUI::Home() {
    if (sceneChangeScheduled_) return;
    Invoke(&BaseUI::LoadMainMenu, kSceneChangeDelay);
    BeginSceneChange();
}

void BaseUI::Replay() {
    if (sceneChangeScheduled_) return;
    Invoke(&BaseUI::ReloadActiveScene, kSceneChangeDelay);
    BeginSceneChange();
}

void BaseUI::Next() {
    if (sceneChangeScheduled_) return;
    // Replay loads the same scene again, so only the level number moves on. With 10 levels, 9
    // becomes 10 and 10 stays 10, which repeats the last level.
    if (Constants::currentLevel < Constants::totalLevels) ++Constants::currentLevel;
    Replay();
}

void BaseUI::Resume() {
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
    GetObject().SetActive(false);
}

void BaseUI::BeginSceneChange() {
    sceneChangeScheduled_ = true;
    // The delayed load counts game time, so a screen opened over a paused game would wait for ever
    // at time scale 0.
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
    screen_ads::ShowInterstitial(adButtonType);
    if (engine::Object* loading = loadingObject.Get()) loading->SetActive(true);
}

void BaseUI::LoadMainMenu() {
    GetObject().GetWorld().LoadScene(kMainMenuScene);
}

void BaseUI::ReloadActiveScene() {
    // Reloads by build index, so the same code serves whichever scene the screen is in.
    engine::World& world = GetObject().GetWorld();
    world.LoadScene(world.ActiveScene().buildIndex);
}

}  // namespace game
