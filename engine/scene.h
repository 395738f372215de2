// Scenes: registered by name with a builder and a build index (the order of registration);
// loading one destroys everything but the survivors and runs the builder.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class World;

using SceneBuilder = std::function<void(World&)>;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

// An asynchronous scene load in progress. Progress climbs to 0.9 while the scene "loads";
// the switch happens at the end of the frame once allowSceneActivation is set, then it reads
// 1 and done.
class SceneLoad {
  public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class World;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
};

}  // namespace engine
