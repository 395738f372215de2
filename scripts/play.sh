#!/usr/bin/env bash
# make play: runs the game from build/bin. With a display it opens the game window on its
# first scene; without one the headless autoplay plays three levels through the menus and
# says so. GAME_ARGS replace both.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "play: opening the game window (hold the left button to spray, drag to aim)"
    set --
  else
    echo "play: no display found; the headless autoplay plays three levels through the menus"
    set -- --headless --autoplay --levels 3
  fi
fi
exec build/bin/game "$@"
