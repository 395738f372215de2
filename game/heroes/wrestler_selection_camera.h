// The hero preview camera: glides at a steady speed to the preset pose of the hero chosen
// last, turning toward the pose's rotation as it goes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Object;
}

namespace game {

class WrestlerSelectionCamera : public engine::Component {
  public:
    int32_t currentWrestler = 0;
    float moveSpeed = 2;    // world units per second
    float rotateSpeed = 2;  // share of the remaining turn per second
    // One pose per hero: the objects whose transforms the camera takes.
    std::vector<engine::Ref<engine::Object>> allPosition;
    engine::Ref<engine::Object> wrestlerCamera;
    engine::Ref<engine::Object> desiredPosition;

    // Button of each hero, bound to its index.
    void ChangeCameraPosition(int32_t playerIndex);

  protected:
    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace game
