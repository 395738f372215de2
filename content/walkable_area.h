// Where the player's body can stand in the level being played: a grid over the ground the
// level's colliders cover, a cell free where the body's capsule fits on the ground without
// touching anything that blocks it (walls, props, the invisible walls at the level's edge),
// and reached where steps the body can take join it to the start. The autoplay bot walks it; tests
// check from it that every level can be washed.
#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"

namespace game {
class GameController;
}

namespace content {

// The body's capsule and where its eyes are, from its feet.
struct WalkingBody {
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float eyeHeight = 1.7f;
    int blockingLayers = ~0;  // the layers the capsule cannot pass
};

class WalkableArea {
  public:
    // Cells `cell` metres apart over the extent (world axes), the body starting at `feet`.
    static WalkableArea Build(const engine::Bounds& extent, const WalkingBody& body,
                              engine::Vector3 feet, float cell = 0.5f);
    // For the controller's current level, its body and its start pose; nullopt before the
    // level has started.
    static std::optional<WalkableArea> ForCurrentLevel(const game::GameController& controller,
                                                       float cell = 0.5f);

    int CellCount() const { return static_cast<int>(cells_.size()); }
    int Column(int cell) const { return cell % columns_; }
    int Row(int cell) const { return cell / columns_; }
    // Free, and joined to the start.
    bool Reached(int cell) const { return cells_[static_cast<size_t>(cell)].reached; }
    std::vector<int> ReachedCells() const;
    engine::Vector3 Feet(int cell) const { return cells_[static_cast<size_t>(cell)].feet; }
    engine::Vector3 Eye(int cell) const {
        return Feet(cell) + engine::Vector3{0, body_.eyeHeight, 0};
    }
    // The reached cell nearest to a world position (-1 when none is reached).
    int NearestReached(engine::Vector3 world) const;
    // Feet positions from one reached cell to another along reached cells, both ends
    // included; empty when they are not joined.
    std::vector<engine::Vector3> Path(int from, int to) const;
    // Number of steps (cell to cell) from `from` to every cell; -1 where it cannot walk.
    std::vector<int> StepsFrom(int from) const;

  private:
    struct Cell {
        engine::Vector3 feet;
        bool free = false;
        bool reached = false;
    };
    std::vector<int> Neighbours(int cell) const;

    WalkingBody body_;
    int columns_ = 0, rows_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace content
