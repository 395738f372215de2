/*
 * Switches scenery between its clean and dirty variants. Each object starts clean in OnCreate, and
 * SetUpDirtyObjects later turns the ones beyond the current level dirty, so it relies on that
 * starting state for the passed ones.
 */
#include "game/gameplay/object_behaviour.h"

#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "game/gameplay/game_controller.h"

namespace game {

void ObjectBehaviour::OnCreate() {
    if (cleanObject) cleanObject->SetActive(true);
    if (dirtyObject) dirtyObject->SetActive(false);
}

void ObjectBehaviour::EnableDirtyObject() {
    if (cleanObject) cleanObject->SetActive(false);
    if (dirtyObject) dirtyObject->SetActive(true);
    if (GameController* controller = GameController::Instance())
        dirtyTexture = controller->GetDirtyTexture();
    if (dirtyObject) {
        if (auto* own = dirtyObject->GetComponent<engine::MeshRenderer>())
            allMeshes.emplace_back(own);
        if (dirtyObject->GetTransform().ChildCount() > 0) {
            meshChildArray.clear();
            // The search starts at this object, so a renderer already added above can appear
            // twice; it then just receives the same texture again.
            for (auto* r : GetObject().GetComponentsInChildren<engine::MeshRenderer>()) {
                meshChildArray.emplace_back(r);
                allMeshes.emplace_back(r);
            }
        }
    }
    for (auto& renderer : allMeshes)
        if (renderer) renderer->GetMaterial().SetMainTexture(dirtyTexture);
}

void SetUpDirtyObjects(const std::vector<engine::Ref<ObjectBehaviour>>& objects, int levelNumber) {
    // Level 3 gives index 2: objects 0 and 1 are left untouched, 2 is hidden, and 3 onwards turn
    // dirty.
    const int current = levelNumber - 1;
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
        ObjectBehaviour* o = objects[static_cast<size_t>(i)].Get();
        if (!o) continue;
        if (i == current)
            o->GetObject().SetActive(false);
        else if (i > current)
            o->EnableDirtyObject();
    }
}

}  // namespace game
