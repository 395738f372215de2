#!/usr/bin/env bash
# Remakes the README's pictures (docs/screenshots/): gameplay mid-clean on two levels, drawn
# by the game itself with the autoplay on a fixed seed and step, in a window on SDL's
# offscreen driver and Mesa's software renderer, so no display is needed.
#   bash scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
make build
out=docs/screenshots
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# level, frame, file. Frames are picked between two of the highlight's tints (it colours
# the surfaces still to wash for 1.5 s of every 2 s).
shoot() {
  local level=$1 frame=$2 file=$out/$3.png
  rm -f "$file"
  # The autoplay has not finished the level by then, so the run ends "not completed".
  SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 build/bin/game --scene GamePlay \
    --level "$level" --autoplay --consent accept --seed 1 --frames "$frame" --screenshot "$file" \
    --data-dir "$data/$level" > "$data/$level.log" 2>&1 || true
  if ! grep -q "written to $file" "$data/$level.log"; then
    echo "screenshots: level $level was not drawn:" >&2
    cat "$data/$level.log" >&2
    exit 1
  fi
  echo "screenshots: $file"
}
shoot 1 470 garden_wall
shoot 4 350 park_corner
