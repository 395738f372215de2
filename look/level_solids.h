// The solids of a level hide some texels of its surfaces from every spray: under a pot's
// foot, inside a wall a crate is pushed into. At level start each of the level's counters
// learns the level's solids and leaves such texels out, so the cleaned percentage is over
// what a player can wash; one log line says how many texels were left out.
#pragma once

#include <string>

#include "engine/component.h"

namespace look {

class LevelSolids : public engine::Component {
  public:
    std::string level;  // names the level in the log line: "level 6 \"Patio\""

  protected:
    // Starts after the level definition on the same object has switched the level's objects
    // on and off, so the solids are the ones the player meets.
    void OnStart() override;
};

}  // namespace look
