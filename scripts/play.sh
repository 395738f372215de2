#!/usr/bin/env bash
# make play: runs the game from build/bin, from its first scene (the start-up: consent, the
# data download, then the main menu). With a display it opens the game window; without one
# it runs the start-up headless until the main menu and says so. GAME_ARGS replace both.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "play: opening the game window at the start-up scene"
  else
    echo "play: no display found; running the start-up headless until the main menu"
    echo "play: (a bot plays level 1 with: make play GAME_ARGS=\"--headless --scene GamePlay --level 1 --autoplay --max-seconds 900\")"
    set -- --headless --until-scene MainMenu --max-seconds 60
  fi
fi
exec build/bin/game "$@"
