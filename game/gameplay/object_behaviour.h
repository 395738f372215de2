// The dirty object of one level: a clean and a dirty variant of the same scenery. Levels
// already passed show it clean, later levels show it dirty with a dirt texture of its own.
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class MeshRenderer;
class Object;
class Texture2D;
}  // namespace engine

namespace game {

class ObjectBehaviour : public engine::Component {
  public:
    std::vector<engine::Ref<engine::MeshRenderer>> allMeshes;
    std::vector<engine::Ref<engine::MeshRenderer>> meshChildArray;
    engine::Ref<engine::Object> cleanObject;
    engine::Ref<engine::Object> dirtyObject;
    std::shared_ptr<engine::Texture2D> dirtyTexture;

    void EnableDirtyObject();

  protected:
    void OnCreate() override;
};

// Shows the dirty objects for level `levelNumber` (1-based): passed levels stay clean, the
// current level's one is hidden (its paintable twin is in the level definition), later
// levels turn dirty.
void SetUpDirtyObjects(const std::vector<engine::Ref<ObjectBehaviour>>& objects, int levelNumber);

}  // namespace game
