#!/usr/bin/env bash
# Remakes the README's pictures (docs/screenshots/), drawn by the game itself in a window on
# SDL's offscreen driver and Mesa's software renderer, so no display is needed. Screenshot
# runs go on a fixed step and wait for the simulated services before every frame, so frame
# N is the same picture on every run:
#   - a first start: the consent screen, the consent form, the main menu with the login
#     reward, the level selection, the hero screen and the store (--press takes the menus
#     there as a player's taps would);
#   - gameplay mid-clean on four levels, and the level-complete screen, with the autoplay;
#   - an interstitial of the simulated MAX network, after a level of a player who has
#     played two already (a headless run plays those first).
#   bash scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
make build
out=docs/screenshots
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1

# shot FILE FRAMES DATA-DIR [game flags...]: frame FRAMES of a window run, as FILE.png.
# A run may end "not completed" (the autoplay is cut short), so only the picture counts.
shot() {
  local name=$1 frames=$2 dir=$3 file=$out/$1.png
  shift 3
  rm -f "$file"
  build/bin/game --data-dir "$dir" --seed 1 --frames "$frames" --screenshot "$file" "$@" \
    > "$data/$name.log" 2>&1 || true
  if ! grep -q "written to $file" "$data/$name.log"; then
    echo "screenshots: $file was not drawn:" >&2
    cat "$data/$name.log" >&2
    exit 1
  fi
  echo "screenshots: $file"
}
# A data directory of its own for each first start.
fresh() { mktemp -d -p "$data"; }

# The first start, screen by screen (the consent screen waits for an answer, and so does
# the consent form when "Yes" is pressed without --consent).
shot consent_screen 60 "$(fresh)"
shot consent_form 200 "$(fresh)" --press Yes
shot main_menu 420 "$(fresh)" --consent accept
shot level_selection 480 "$(fresh)" --consent accept --press "Play Button"
shot hero_screen 600 "$(fresh)" --consent accept --press "Play Button,Level Button 1"
shot store 600 "$(fresh)" --consent accept --press "Menu Store Button"

# Gameplay. Frames are picked between two of the highlight's tints (it colours the surfaces
# still to wash for 1.5 s of every 2 s); the level-complete run ends as the screen opens.
shot garden_wall 470 "$(fresh)" --scene GamePlay --level 1 --autoplay
shot park_corner 230 "$(fresh)" --scene GamePlay --level 4 --autoplay
shot kitchen 470 "$(fresh)" --scene GamePlay --level 2 --autoplay
shot skate_park 470 "$(fresh)" --scene GamePlay --level 16 --autoplay
shot level_complete 3000 "$(fresh)" --scene GamePlay --level 1 --autoplay

# The interstitial that the third level's completion brings.
played=$(fresh)
build/bin/game --headless --data-dir "$played" --seed 1 --consent accept --autoplay \
  --levels 2 > "$data/two_levels.log" 2>&1
shot interstitial 1450 "$played" --consent accept --autoplay --levels 2

# The pictures that must show a moment, not just a frame: say so when they drift.
expect() {
  if ! grep -q "$2" "$data/$1.log"; then
    echo "screenshots: $out/$1.png does not show what it should (no '$2' in its run)" >&2
    exit 1
  fi
}
# The interstitial is still up at the picture's frame: no close after its show.
if ! grep -E 'shows the interstitial|interstitial Hidden|interstitial closed' "$data/interstitial.log" |
  tail -n 1 | grep -q 'shows the interstitial'; then
  echo "screenshots: $out/interstitial.png was taken with no interstitial up" >&2
  exit 1
fi
expect level_complete "Level Completed"
expect hero_screen "pressing Level Button 1"
expect store "pressing Menu Store Button"
