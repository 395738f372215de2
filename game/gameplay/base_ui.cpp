#include "game/gameplay/base_ui.h"

#include "engine/object.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/menus/scene_names.h"
#include "game/progress/constants.h"

namespace game {

void BaseUI::OnEnable() {}

void BaseUI::OnDisable() {
    // Closing the screen cancels its pending scene change, so its buttons work again.
    sceneChangeScheduled_ = false;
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
    if (Constants::currentLevel < Constants::totalLevels) ++Constants::currentLevel;
    Replay();
}

void BaseUI::Resume() {
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
    GetObject().SetActive(false);
}

void BaseUI::BeginSceneChange() {
    sceneChangeScheduled_ = true;
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
    if (engine::Object* loading = loadingObject.Get()) loading->SetActive(true);
}

void BaseUI::LoadMainMenu() {
    GetObject().GetWorld().LoadScene(kMainMenuScene);
}

void BaseUI::ReloadActiveScene() {
    engine::World& world = GetObject().GetWorld();
    world.LoadScene(world.ActiveScene().buildIndex);
}

}  // namespace game
