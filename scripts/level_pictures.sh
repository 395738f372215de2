#!/usr/bin/env bash
# Remakes the level-selection buttons' pictures (content/level_pictures/): every level file in
# content/levels/ drawn by the game's renderer from its start pose, dirty and washed, in a
# window on SDL's offscreen driver and Mesa's software renderer, so no display is needed.
#   bash scripts/level_pictures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
make build
SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 build/bin/level_pictures content
