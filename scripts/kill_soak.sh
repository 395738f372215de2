#!/usr/bin/env bash
# Kill soak: how the game's saves stand up to being stopped and to hostile files.
#   bash scripts/kill_soak.sh [--steps] [--random N] [--hostile] [--game PATH]
# (no option: all three, with 150 random kills).
#   --steps    a first start (consent, login reward, level 1 and its reward) killed at every
#              fsync, rename, link and unlink the game makes, one run per call;
#   --random N the same run killed N times at a random moment;
#   --hostile  hostile save files (renamed members, truncations, flipped bytes, links, a pipe,
#              a directory, the .NET peer's files) handed to a start-up.
# After every kill the game is started again and plays a level, and the save is checked: the
# login reward paid once with its mark, every unlocked level paid 75 to 175 coins. A hostile
# file counts as a value lost when the game's save no longer holds what our reader read from
# it and its bytes are nowhere in the data directory (save, .bak, a set-aside copy).
# Prints the figures; exit status 1 when anything was lost.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/bin/game
savetool=build/bin/savetool
steps=0 random=0 hostile=0
[[ $# -eq 0 ]] && steps=1 random=150 hostile=1
while [[ $# -gt 0 ]]; do
  case $1 in
    --steps) steps=1 ;;
    --random) random=$2; shift ;;
    --hostile) hostile=1 ;;
    --game) game=$2; savetool=$(dirname "$2")/savetool; shift ;;
    *) echo "kill_soak: unknown option $1 (see the head of $0)" >&2; exit 2 ;;
  esac
  shift
done
[[ -x $game && -x $savetool ]] || { echo "kill_soak: no $game or $savetool (make build)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Counts the calls that make a write durable and kills the process at call $WASHER_KILL_AT
# (before it is made), as a power cut or kill -9 would stop it there.
cat > "$work/stop.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
static long calls;
static void step(void) {
  ++calls;
  const char* at = getenv("WASHER_KILL_AT");
  if (at && atol(at) == calls) kill(getpid(), SIGKILL);
  const char* out = getenv("WASHER_STEP_COUNT");
  if (out) { FILE* f = fopen(out, "w"); if (f) { fprintf(f, "%ld\n", calls); fclose(f); } }
}
#define WRAP(ret, name, params, args) \
  ret name params { static ret (*real) params; if (!real) real = dlsym(RTLD_NEXT, #name); step(); return real args; }
WRAP(int, fsync, (int fd), (fd))
WRAP(int, rename, (const char* a, const char* b), (a, b))
WRAP(int, link, (const char* a, const char* b), (a, b))
WRAP(int, unlink, (const char* a), (a))
EOF
cc -shared -fPIC -O1 -o "$work/stop.so" "$work/stop.c" -ldl

play() {  # DATA [env...]: a first start that plays one level
  local data=$1; shift
  # In a subshell of its own, so the shell's "Killed" goes nowhere.
  (env "$@" LD_PRELOAD="$work/stop.so" "$game" --headless --data-dir "$data" --consent accept \
    --autoplay --levels 1 --seed 7 --max-seconds 300 > "$data.log" 2>&1; true) 2> /dev/null || true
}

# After a stop: start again and play on, then judge the save. Prints "ok", "lost" or "twice".
judge() {
  local data=$1
  "$game" --headless --data-dir "$data" --consent accept --autoplay --levels 1 --seed 8 \
    --max-seconds 300 > "$data.again.log" 2>&1 || true
  "$savetool" dump "$data/TavrinGameData.Chull" > "$data.json" 2>/dev/null || echo '{}' > "$data.json"
  python3 - "$data.json" "$data/preferences.txt" <<'EOF'
import json, sys
record = json.load(open(sys.argv[1]))
marked = any(l.split("\t")[:3] == ["i", "FirstTimeLogin", "1"]
             for l in open(sys.argv[2]).read().splitlines())
coins, levels = record.get("coins", -1), record.get("unlockedLevels", 0)
rest = coins - 500 - (500 if marked else 0)
done = levels - 1
if not marked or rest < 75 * done: print("lost")
elif rest > 175 * done: print("twice")
else: print("ok")
EOF
}

lost=0 twice=0
tally() { case $1 in lost) lost=$((lost + 1)) ;; twice) twice=$((twice + 1)) ;; esac; }

if [[ $steps == 1 ]]; then
  play "$work/count" WASHER_STEP_COUNT="$work/count.steps"
  total=$(cat "$work/count.steps")
  echo "kill_soak: a first start with one level makes $total durable-write calls; killing at each"
  for ((k = 1; k <= total; ++k)); do
    d=$work/step-$k
    play "$d" WASHER_KILL_AT=$k
    tally "$(judge "$d")"
    rm -rf "$d" "$d".*
  done
  echo "kill_soak: steps: $total kills, $lost rewards lost, $twice paid twice"
  steps_lost=$lost steps_twice=$twice
fi

if [[ $random -gt 0 ]]; then
  lost=0 twice=0
  start=$(date +%s.%N)
  play "$work/timed"
  span=$(python3 -c "import time; print(max(0.2, time.time() - $start))")
  for ((k = 1; k <= random; ++k)); do
    d=$work/random-$k
    delay=$(python3 -c "import random; random.seed($k); print(round(random.uniform(0, $span), 3))")
    LD_PRELOAD="$work/stop.so" "$game" --headless --data-dir "$d" --consent accept --autoplay \
      --levels 1 --seed 7 --max-seconds 300 > "$d.log" 2>&1 &
    pid=$!
    sleep "$delay"
    kill -9 $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    tally "$(judge "$d")"
    rm -rf "$d" "$d".*
  done
  echo "kill_soak: random: $random kills at random moments of a $(printf %.1f "$span") s run, $lost rewards lost, $twice paid twice"
fi

if [[ $hostile == 1 ]]; then
  base=$work/base
  "$game" --headless --data-dir "$base" --consent accept --autoplay --levels 2 --seed 3 \
    --max-seconds 300 > "$base.log" 2>&1
  python3 - "$base/TavrinGameData.Chull" "$work/hostile" tests/game/progress/fixtures/save-files <<'EOF'
import os, random, sys
good = open(sys.argv[1], "rb").read()
out = sys.argv[2]; os.makedirs(out)
cases = {}
def rename(a, b):
    a, b = a.encode(), b.encode()
    i = good.find(bytes([len(a)]) + a)
    return good[:i] + bytes([len(b)]) + b + good[i + 1 + len(a):]
for a, b in [("coins", "Coins"), ("gold", "Gild"), ("unlockedLevels", "unlockedLevelz"),
             ("heroName", "heroNom"), ("isGunEquipped", "isGunEquipper"), ("value__", "value_X"),
             ("gunData", "gunInfo"), ("characterName", "nameOfPlayer")]:
    cases["rename-" + a] = rename(a, b)
for n in [0, 1, 17, 40, len(good) // 3, len(good) // 2, len(good) - 1]:
    cases["cut-%d" % n] = good[:n]
for seed in range(8):
    r = random.Random(seed); b = bytearray(good)
    for _ in range(3): b[r.randrange(17, len(b))] ^= 1 << r.randrange(8)
    cases["flip-%d" % seed] = bytes(b)
cases["tail"] = good + b"stale bytes of an older, longer save"
cases["empty"] = b""
for name in ["fresh", "shared-names", "nulls", "old-catalogue"]:
    cases["dotnet-" + name] = open(os.path.join(sys.argv[3], name + ".Chull"), "rb").read()
for name, data in cases.items():
    open(os.path.join(out, name), "wb").write(data)
EOF
  tried=0 vlost=0
  for kind in file link dangling pipe directory; do
    for f in "$work"/hostile/*; do
      [[ $kind != file && $(basename "$f") != rename-coins ]] && continue
      d=$work/h-$kind-$(basename "$f")
      mkdir -p "$d"
      printf '# washer preferences v1\ni\tFirstTimeLogin\t1\ni\tShownConscent\t1\n' > "$d/preferences.txt"
      save=$d/TavrinGameData.Chull
      original=$f
      case $kind in
        file) cp "$f" "$save" ;;
        link) mkdir -p "$d/elsewhere"; cp "$base/TavrinGameData.Chull" "$d/elsewhere/save"
              ln -s "$d/elsewhere/save" "$save"; original=$base/TavrinGameData.Chull ;;
        dangling) ln -s "$d/elsewhere/none" "$save"; original= ;;
        pipe) mkfifo "$save"; original= ;;
        directory) mkdir -p "$save/inside"; original= ;;
      esac
      # What the file holds: for a renamed member, what it held before the rename.
      before='{}' truth=$original
      [[ $(basename "$f") == rename-* && $kind == file ]] && truth=$base/TavrinGameData.Chull
      [[ -n $truth ]] && before=$("$savetool" dump "$truth" 2>/dev/null || echo '{}')
      # Two levels played: saves enough that the backup no longer holds the file handed in.
      timeout 120 "$game" --headless --data-dir "$d" --consent accept --autoplay --levels 2 \
        --seed 5 --max-seconds 300 > "$d.log" 2>&1 || true
      [[ $kind == link && ! -L $save ]] && original=link-replaced
      after='{}'
      [[ -f $save ]] && after=$("$savetool" dump "$save" 2>/dev/null || echo '{}')
      verdict=$(python3 - "$d" "$original" "$before" "$after" <<'EOF'
import json, os, sys
d, original, before, after = sys.argv[1], sys.argv[2], json.loads(sys.argv[3]), json.loads(sys.argv[4])
if original == "link-replaced": print("lost"); sys.exit()  # the link's file kept stale progress
if not original or not before: print("ok"); sys.exit()
want = open(original, "rb").read()
for root, _, files in os.walk(d):
    for name in files:
        p = os.path.join(root, name)
        if os.path.isfile(p) and open(p, "rb").read() == want: print("ok"); sys.exit()
# The bytes are gone: the save must still hold the file's progress (levels only add coins and
# unlocks; a balance below 0 counts as 0, levels as 1 to 16).
def heroes(r): return [(h or {}).get("isPurchased") for h in (r.get("heroData") or [])]
ok = (after.get("characterName") == before.get("characterName")
      and after.get("gold") == max(0, before.get("gold", 0))
      and after.get("coins", -1) >= max(0, before.get("coins", 0))
      and after.get("unlockedLevels", 0) >= min(16, max(1, before.get("unlockedLevels", 1)))
      and heroes(after)[:len(heroes(before))] == heroes(before))
print("ok" if ok else "lost")
EOF
)
      tried=$((tried + 1))
      [[ $verdict == lost ]] && { vlost=$((vlost + 1)); echo "kill_soak: value lost: $kind $(basename "$f")"; }
      rm -rf "$d" "$d.log"
    done
  done
  echo "kill_soak: hostile: $tried save files tried, $vlost with values lost"
  lost=$((lost + vlost))
fi

total_lost=$(( ${steps_lost:-0} + ${steps_twice:-0} + lost + twice ))
[[ $total_lost -eq 0 ]]
