// The heroes' 3D figures, built from the engine's primitive meshes: one washer-crew build
// (boots, overalls, arms, head, the washer in hand) in each hero's colour, with a hat and a
// piece of gear that tell the heroes apart at a glance.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {
class HerosHandler;
struct HeroData;
}  // namespace game

namespace content {

// How tall a hero stands, in world units, feet at the figure's origin.
inline constexpr float kHeroHeight = 1.85f;

// The figure of the hero at catalogue position `index`, standing at the origin of a new
// object named `name` (under `parent`, or at the scene's root), facing +Z.
engine::Object* BuildHeroModel(engine::World& world, const std::string& name,
                               const game::HeroData& hero, int index,
                               engine::Object* parent = nullptr);
// One figure per hero of the catalogue (one in the first hero's colours without one), named
// `prefix` and the hero's number, all at `parent`'s origin and closed.
std::vector<engine::Object*> BuildHeroModels(engine::World& world, const game::HerosHandler* heroes,
                                             const std::string& prefix, engine::Object* parent);

}  // namespace content
