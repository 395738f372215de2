#include "game/menus/loading_screen.h"

#include <cmath>
#include <cstdio>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/progress/scene_names.h"

namespace game {

std::string LoadingScreen::ProgressText(float progress) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02ld", std::lround(progress * 100.0f));
    return std::string(digits) + " %";
}

void LoadingScreen::LoadScene(const std::string& sceneName) {
    engine::World& world = GetObject().GetWorld();
    showAds = sceneName == kGameplayLoadingName;
    // "Gameplay" names the gameplay scene, whose registered name is spelled "GamePlay".
    const bool gameplay = showAds && !world.SceneByName(sceneName).IsValid();
    // An unknown scene gets its log line from the world and leaves nothing running.
    asyOperation = world.LoadSceneAsync(gameplay ? kGamePlayScene : sceneName);
}

void LoadingScreen::OnUpdate() {
    if (!asyOperation) return;
    const float progress = asyOperation->Progress();
    if (!(progress > 0.0f)) return;
    if (loadingBar) loadingBar->SetFillAmount(progress);
    if (pecentage) pecentage->text = ProgressText(progress);
    if (progress > 0.5f) showAds = false;
    // A screen on a canvas that outlives the scene would cover the scene it loaded.
    if (asyOperation->IsDone()) GetObject().GetWorld().Destroy(&GetObject());
}

}  // namespace game
