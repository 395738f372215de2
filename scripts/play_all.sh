#!/usr/bin/env bash
# make play-all: the whole game played headless by the autoplay bot from a first start (consent
# screen and form accepted, every level through the menus), then a table of the time each
# level took, the coins it paid, the run's peak memory and what the save file holds.
#   bash scripts/play_all.sh [game flags...]    e.g. --seed 3, --levels 5
# The data directory is a fresh temporary one unless PLAY_ALL_DATA names one (a second run
# with the same directory goes on from the saved progress). Exit status: the game's.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/bin/game
savetool=build/bin/savetool
data=${PLAY_ALL_DATA:-$(mktemp -d)}
mkdir -p "$data"
log=$data/play-all.log
memory=$data/play-all.time

echo "play-all: playing from the first start, data in $data (log: $log)"
status=0
# The levels' lines as they come, so a long run shows where it is.
/usr/bin/time -v -o "$memory" "$game" --headless --data-dir "$data" --consent accept \
  --autoplay "$@" > "$log" 2>&1 &
pid=$!
tail -n +1 --pid=$pid -f "$log" | grep --line-buffered -E 'autoplay: level [0-9]+ completed|autoplay: .*(within|the run ended)|error' \
  | sed -u 's/^\[[a-z]*\] /play-all: /' || true
wait $pid || status=$?

echo
printf '%6s %12s %14s %7s\n' level "game time" "on the clock" coins
awk '
  /autoplay: level [0-9]+ completed in/ {
    match($0, /level [0-9]+/); n = substr($0, RSTART + 6, RLENGTH - 6)
    match($0, /in [0-9.]+ s of game/); game[n] = substr($0, RSTART + 3, RLENGTH - 13)
    match($0, /\([0-9.]+ s on/); clock[n] = substr($0, RSTART + 1, RLENGTH - 6)
    order[++count] = n
  }
  /autoplay: level [0-9]+ paid [0-9]+ coins/ {
    match($0, /level [0-9]+/); n = substr($0, RSTART + 6, RLENGTH - 6)
    match($0, /paid [0-9]+/); coins[n] = substr($0, RSTART + 5, RLENGTH - 5)
  }
  /autoplay: [0-9]+ levels? completed in/ { sub(/.*autoplay: /, ""); total = $0 }
  END {
    for (i = 1; i <= count; ++i) {
      n = order[i]
      printf "%6s %10s s %12s s %7s\n", n, game[n], clock[n], coins[n]
    }
    if (total != "") print "\n" total
  }' "$log"
peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$memory" 2>/dev/null || true)
wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$memory" 2>/dev/null || true)
[ -n "$peak" ] && echo "the whole run: $wall wall clock, peak memory $((peak / 1024)) MB"
if [ -f "$data/TavrinGameData.Chull" ]; then
  "$savetool" dump "$data/TavrinGameData.Chull" |
    awk -F': ' '/"unlockedLevels"/ {gsub(",", "", $2); u = $2} /"coins"/ {gsub(",", "", $2); c = $2}
                END {print "the save: " u " levels unlocked, " c " coins"}'
fi
if [ "$status" -ne 0 ]; then
  echo "play-all: the game exited with status $status; the end of its log:" >&2
  tail -n 20 "$log" >&2
fi
exit "$status"
