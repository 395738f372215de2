#!/usr/bin/env bash
# Lists the functions of every C++ folder (or of the folders given) longer than a limit,
# longest first; fails when there is one. Function extents come from universal-ctags
# (scripts/setup.sh tools installs it).
#   scripts/long_functions.sh [--max LINES] [--top N] [FOLDER...]
set -euo pipefail
cd "$(dirname "$0")/.."

max=100
top=0
folders=()
while [ $# -gt 0 ]; do
  case "$1" in
    --max) max="$2"; shift 2 ;;
    --top) top="$2"; shift 2 ;;
    -h|--help) sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) folders+=("$1"); shift ;;
  esac
done
# Every folder that holds C++ sources, found rather than listed, so a new module is covered.
[ ${#folders[@]} -eq 0 ] &&
  mapfile -t folders < <(git ls-files '*.cpp' '*.h' | cut -d/ -f1 | grep -v '\.' | sort -u)

if ! command -v ctags-universal >/dev/null && ! ctags --version 2>/dev/null | grep -q Universal; then
  echo "long_functions: universal-ctags is missing (bash scripts/setup.sh tools)" >&2
  exit 2
fi
ctags_bin=$(command -v ctags-universal || command -v ctags)

# One line per function: its length in lines, file:line and name.
lengths=$(git ls-files "${folders[@]}" | grep -E '\.(cpp|h)$' |
  "$ctags_bin" -L - --languages=C++ --kinds-C++=f --fields=+ne --extras=-F -o - |
  awk -F'\t' '{
      line = ""; end = ""
      for (i = 4; i <= NF; ++i) {
        if ($i ~ /^line:/) line = substr($i, 6)
        if ($i ~ /^end:/) end = substr($i, 5)
      }
      if (line != "" && end != "") printf "%d\t%s:%s\t%s\n", end - line + 1, $2, line, $1
    }' | sort -t$'\t' -k1,1nr)

# awk rather than head: head leaves early, and the pipe's writer then dies under pipefail.
if [ "$top" -gt 0 ]; then
  echo "$lengths" | awk -F'\t' -v top="$top" 'NR <= top { printf "%5d  %s  %s\n", $1, $2, $3 }'
fi
over=$(echo "$lengths" | awk -F'\t' -v max="$max" '$1 > max')
if [ -n "$over" ]; then
  echo "long_functions: longer than $max lines:"
  echo "$over" | awk -F'\t' '{ printf "%5d  %s  %s\n", $1, $2, $3 }'
  exit 1
fi
[ "$top" -gt 0 ] || echo "long_functions: none longer than $max lines"
