#!/usr/bin/env bash
# The same game on both platforms: the headless wasm build under node and the
# desktop program, run with the same options, must write byte-identical
# traces: every shipped level from its start, and the road from "Home" and
# each level played by its recording (the runs of scripts/trace-digest.sh).
#   web/trace-parity.sh [desktop roombrawl] [roombrawl-node.js]
set -euo pipefail
cd "$(dirname "$0")/.."
DESKTOP=${1:-build/roombrawl}
NODEJS=${2:-build-web/roombrawl-node.js}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
compare() {  # name, then the game's options
  local name=$1
  shift
  "$DESKTOP" --headless --quiet --prefs "$tmp/$name.d.prefs.json" --trace "$tmp/$name.desktop.jsonl" "$@"
  node --no-experimental-fetch "$NODEJS" --headless --quiet --prefs "$tmp/$name.w.prefs.json" \
    --trace "$tmp/$name.wasm.jsonl" "$@"
  if cmp -s "$tmp/$name.desktop.jsonl" "$tmp/$name.wasm.jsonl"; then
    echo "same   $name ($(wc -l < "$tmp/$name.desktop.jsonl") lines)"
  else
    echo "DIFFER $name: first difference:"
    diff "$tmp/$name.desktop.jsonl" "$tmp/$name.wasm.jsonl" | head -4 || true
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
