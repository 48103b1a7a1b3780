#!/usr/bin/env bash
# The same game on both platforms: the headless wasm build under node and the
# desktop program, run with the same options, write the same trace. Runs:
# every scene of the build list and BenchArena from its start, the road from
# "Home" and each level played by its recording (the runs of
# scripts/trace-digest.sh).
#
# The C libraries' float sine, cosine and arc functions round differently in
# the last bit (glibc on the desktop, musl in Emscripten), and their qsort
# leaves equal keys in different orders; the engine's own,
# engine/core/float_functions.cpp and stable_qsort.cpp, take their place on
# both (docs/web.md). On a difference the script names the first frame where
# the traces part.
#   web/trace-parity.sh [desktop roombrawl] [roombrawl-node.js]
set -euo pipefail
cd "$(dirname "$0")/.."
DESKTOP=${1:-build/roombrawl}
NODEJS=${2:-build-web/roombrawl-node.js}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
# Runs known to part, with the cause not found yet (docs/web.md; none now). A
# known run that agrees again fails too, so the list is kept true.
KNOWN_DIFFERENCES=" "

first_difference() {  # prints the frame of the first differing record, or nothing
  python3 - "$1" "$2" <<'PY'
import json, sys
a, b = (open(p).read().splitlines() for p in sys.argv[1:3])
for x, y in zip(a, b):
    if x != y:
        print(min(json.loads(x)["frame"], json.loads(y)["frame"]))
        sys.exit()
if len(a) != len(b):
    longer = a if len(a) > len(b) else b
    print(json.loads(longer[min(len(a), len(b))])["frame"])
PY
}

compare() {  # name, then the game's options
  local name=$1 desktop wasm parted
  shift
  desktop="$tmp/$name.desktop.jsonl"
  wasm="$tmp/$name.wasm.jsonl"
  "$DESKTOP" --headless --quiet --prefs "$tmp/$name.d.json" --trace "$desktop" "$@"
  node --no-experimental-fetch "$NODEJS" --headless --quiet --prefs "$tmp/$name.w.json" --trace "$wasm" "$@"
  parted=$(first_difference "$desktop" "$wasm")
  if [[ "$KNOWN_DIFFERENCES" == *" $name "* ]]; then
    if [ -n "$parted" ]; then
      echo "known  $name: the traces part at frame $parted (docs/web.md)"
    else
      echo "AGREES $name, listed as a known difference: take it off the list"
      failed=1
    fi
  elif [ -z "$parted" ]; then
    echo "same   $name ($(wc -l < "$desktop") records)"
  else
    echo "DIFFER $name: the traces part at frame $parted"
    diff "$desktop" "$wasm" | head -n 4 || true
    failed=1
  fi
}

for level in $(python3 -c 'import json; print(" ".join(json.load(open("content/build.json"))["scenes"]))') BenchArena; do
  compare "$level" --scene "$level" --seconds 30 --seed 1
done
compare home --seconds 60 --seed 3 --input tests/data/playtest/Level1.input
for input in tests/data/playtest/*.input; do
  level=$(basename "$input" .input)
  compare "$level.playtest" --scene "$level" --seconds 90 --seed 7 --input "$input"
done
if [ "$failed" != 0 ]; then
  echo "the browser build plays differently from the desktop build" >&2
  exit 1
fi
