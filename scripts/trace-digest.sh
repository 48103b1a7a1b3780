#!/usr/bin/env bash
# Determinism across processes: each run below is a fresh process whose trace
# must hash to the digest committed in tests/data/trace_digests.txt, so the
# same seed and input give the same trace on every build and machine, not only
# twice within one test. These busy traces are also held to the trace contract
# (tools/checks/check_trace.py).
#   scripts/trace-digest.sh [path/to/roombrawl]           check
#   scripts/trace-digest.sh [path/to/roombrawl] --update  record anew (after an intended change)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/roombrawl}
MODE=${2:-check}
DIGESTS=tests/data/trace_digests.txt
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
run() {  # name, then the game's options
  local name=$1
  shift
  "$BIN" --headless --quiet --prefs "$tmp/$name.prefs.json" --trace "$tmp/$name.jsonl" "$@"
  echo "$(sha256sum < "$tmp/$name.jsonl" | cut -d' ' -f1)  $name"
}
{
  # The whole road from "Home" into the stored level, and each level played by its recording.
  run home --seconds 60 --seed 3 --input tests/data/playtest/Level1.input
  for input in tests/data/playtest/*.input; do
    level=$(basename "$input" .input)
    run "$level" --scene "$level" --seconds 90 --seed 7 --input "$input"
  done
} > "$tmp/digests.txt"
python3 tools/checks/check_trace.py "$tmp"/*.jsonl
if [ "$MODE" = "--update" ]; then
  cp "$tmp/digests.txt" "$DIGESTS"
  echo "recorded $(wc -l < "$DIGESTS") trace digests in $DIGESTS"
  exit 0
fi
if ! diff -u "$DIGESTS" "$tmp/digests.txt"; then
  echo "trace digests differ from $DIGESTS: the game no longer plays the same way." >&2
  echo "If the change is intended, record them anew: scripts/trace-digest.sh $BIN --update" >&2
  exit 1
fi
echo "trace digests match ($(wc -l < "$DIGESTS") runs)"
