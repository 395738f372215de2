// The task-complete panel the controller opens when the level is clean: two seconds later
// it hands over to the level-complete screen and closes itself.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/sequence.h"

namespace engine {
class Object;
}

namespace game {

class LevelEndTaskCompleted : public engine::Component {
  public:
    static constexpr float kHandOverDelay = 2.0f;  // scaled seconds

    engine::Ref<engine::Object> levelCompleteObject;
    engine::SequenceHandle routine;

  protected:
    void OnEnable() override;

  private:
    engine::Sequence ShowLevelComplete();
};

}  // namespace game
