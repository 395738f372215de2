// A small demo scene the runner can always load: a few objects on a turntable and a
// component that reports once per second what it sees, on scaled time.
#pragma once

namespace engine {
class World;
}

namespace app {

inline constexpr const char* kDemoSceneName = "Demo";
void BuildDemoScene(engine::World& world);

}  // namespace app
