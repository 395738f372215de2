// A small scene for checking the desktop renderer by eye: lit boxes, a sphere and a floor,
// a texture scrubbed clean a little every frame, and (when present) UI on top.
#pragma once

namespace engine {
class World;
}

namespace app {

inline constexpr const char* kDesktopCheckSceneName = "DesktopCheck";
void BuildDesktopCheckScene(engine::World& world);

}  // namespace app
