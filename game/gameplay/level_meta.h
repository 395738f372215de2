// One level's definition: start pose, surfaces and counters, thresholds, hint and the objects
// switched while the level runs; it also tints the surfaces still to clean now and then.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/sequence.h"

namespace engine {
class Object;
class Texture2D;
}  // namespace engine

namespace paint {
class ChangeCounter;
class PaintableTexture;
}  // namespace paint

namespace game {

class LevelMeta : public engine::Component {
  public:
    engine::Ref<engine::Object> startPosAndRot;
    engine::Vector3 followObjectPosition;
    std::vector<engine::Ref<paint::PaintableTexture>> paintableTextures;
    std::vector<engine::Ref<paint::ChangeCounter>> allChangeCounters;
    std::shared_ptr<engine::Texture2D> dirtyTextureToAssign;
    float levelCompleteOn = 100;
    float desiredAccuracyAmount = 100;
    engine::Ref<engine::Object> cleanObject;
    engine::Ref<engine::Object> dirtObject;
    bool showText = false;
    std::string textToShow = "Window";
    std::vector<engine::Ref<engine::Object>> objectToEnable;
    std::vector<engine::Ref<engine::Object>> objectToDisable;
    float currentTime = 0;
    float nextTime = 0;
    engine::SequenceHandle highlight;

    void TaskDone() { UpdateTaskText(); }
    void UpdateTaskText();
    // Every surface shows the clean texture at once.
    void GameCompleted();
    void MakeHighlight();

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    engine::Sequence Highlight(std::shared_ptr<uint64_t> self);
    void TintSurfaces(engine::Color color);
};

}  // namespace game
