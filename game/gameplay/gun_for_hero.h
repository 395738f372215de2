// Which of the two gun models a hero carries, by the hero's index in the catalogue; the
// controller shows that one and gives it the hero's material.
#pragma once

namespace game {

// 1 for heroes 0, 1, 4 and 6; 2 for every other index.
int GunForHero(int heroIndex);

}  // namespace game
