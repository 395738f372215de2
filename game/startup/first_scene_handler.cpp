#include "game/startup/first_scene_handler.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/ads/ads_manager.h"
#include "game/dispatch/thread_dispatcher.h"
#include "game/progress/preference_keys.h"

namespace game {

using MaxAndAdmob::Mediation::AdsManager;

void FirstSceneHandler::OnEnable() {
    adsListener_ =
        AdsManager::onAdsInitializationComplete.Add([self = engine::Ref<FirstSceneHandler>(this)] {
            if (self) self->CheckAndLoadLevel();
        });
}

void FirstSceneHandler::OnDisable() {
    AdsManager::onAdsInitializationComplete.Remove(adsListener_);
    adsListener_ = 0;
}

void FirstSceneHandler::OnStart() {
    engine::Preferences& prefs = GetObject().GetWorld().Prefs();
    if (prefs.HasKey(prefkeys::kShownConscent)) {
        isConcentPress = true;
        ShowDownloadScreen();
        return;
    }
    if (conscentObject) conscentObject->SetActive(true);
    // Stored at once: the screen is never shown again, answered or not.
    prefs.SetInt(prefkeys::kShownConscent, 1);
}

void FirstSceneHandler::ConcentPress() {
    isConcentPress = true;
    ShowDownloadScreen();
}

void FirstSceneHandler::ShowDownloadScreen() {
    if (loadingGameDataPanel) loadingGameDataPanel->SetActive(true);
    if (conscentObject) conscentObject->SetActive(false);
    MaxAndAdmob::Mediation::ThreadDispatcher::Enqueue([] {
        AdsManager* ads = AdsManager::Instance();
        if (!ads) return;
        if (ads->adsMetaRemote)
            ads->adsMetaRemote->FetchRemoteSettings();
        else
            engine::Log::Warning(
                "startup: the ad manager has no remote configuration; nothing is fetched");
    });
}

void FirstSceneHandler::CheckAndLoadLevel() {
    if (!isConcentPress) return;  // the consent screen is still open
    loadLevelRoutine = StartSequence(LoadLevel());
}

engine::Sequence FirstSceneHandler::LoadLevel() {
    co_await engine::Wait(loadLevelTime);
    GetObject().GetWorld().LoadSceneAsync("MainMenu");
    // The first wait to end loads the menu and stops the one started last, so two reports
    // load it once.
    StopSequence(loadLevelRoutine);
}

}  // namespace game
