/*
 * A stateless switch: a negative or too large index takes the default too.
 */
#include "game/gameplay/gun_for_hero.h"

namespace game {

int GunForHero(int heroIndex) {
    switch (heroIndex) {
        case 0:
        case 1:
        case 4:
        case 6:
            return 1;
        default:
            return 2;
    }
}

}  // namespace game
