#!/usr/bin/env bash
# make play: runs the game from build/bin. The desktop window comes with a later build; until
# then this runs the headless runner on the demo scene and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  echo "play: running the headless runner on the demo scene (3 simulated seconds)"
  set -- --headless --scene Demo --frames 180 --data-dir build/play-data --seed 1
fi
exec build/bin/game "$@"
