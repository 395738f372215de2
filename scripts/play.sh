#!/usr/bin/env bash
# make play: runs the game from build/bin, from its first scene (the start-up: consent, the
# data download, then the main menu). With a display it opens the game window; without one
# the headless autoplay accepts the consent and plays three levels through the menus, and
# says so. GAME_ARGS replace both.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "play: opening the game window at the start-up scene"
  else
    echo "play: no display found; the headless autoplay plays three levels through the menus"
    set -- --headless --consent accept --autoplay --levels 3
  fi
fi
exec build/bin/game "$@"
