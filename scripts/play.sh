#!/usr/bin/env bash
# make play: runs the game from build/bin. With a display it opens the game window on level 1;
# without one it runs the headless autoplay of level 1 and says so. GAME_ARGS replace both.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "play: opening the game window on level 1 (hold the left button to spray, drag to aim)"
    set -- --scene GamePlay --level 1
  else
    echo "play: no display found; running the headless autoplay of level 1 instead"
    set -- --headless --scene GamePlay --level 1 --autoplay --max-seconds 900
  fi
fi
exec build/bin/game "$@"
