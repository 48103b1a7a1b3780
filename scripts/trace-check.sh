#!/usr/bin/env bash
# Runs the game headless from "Home" on fresh preferences and checks the trace
# against the contract (the checker lives in the studio's shared folder when
# present; otherwise only the run itself is checked).
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
build/roombrawl --headless --seconds 5 --seed 7 --prefs "$tmp/prefs.json" --trace "$tmp/trace.jsonl" --quiet
checker=""
for c in ../shared/tools/check-trace.py tools/check-trace.py; do
  if [ -f "$c" ]; then checker="$c"; break; fi
done
if [ -n "$checker" ]; then
  python3 "$checker" "$tmp/trace.jsonl"
fi
grep -q '"kind":"scene"' "$tmp/trace.jsonl"
echo "trace check passed"
