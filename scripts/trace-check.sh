#!/usr/bin/env bash
# Runs the game headless on fresh preferences and checks each trace against the
# contract in docs/trace.md with tools/check_trace.py.
#   scripts/trace-check.sh [path/to/roombrawl]            the game from "Home", 5 seconds
#   scripts/trace-check.sh [path/to/roombrawl] playtests  each level with its recorded
#       playtest input (tests/data/playtest/LevelN.input), seed 7, 90 seconds
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/roombrawl}
MODE=${2:-home}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
traces=()
case "$MODE" in
  home)
    "$BIN" --headless --scene Home --seconds 5 --seed 7 --prefs "$tmp/prefs.json" --trace "$tmp/Home.jsonl" --quiet
    traces+=("$tmp/Home.jsonl")
    ;;
  playtests)
    shopt -s nullglob
    for input in tests/data/playtest/*.input; do
      level=$(basename "$input" .input)
      "$BIN" --headless --scene "$level" --input "$input" --seed 7 --seconds 90 --quiet \
        --prefs "$tmp/$level.prefs.json" --trace "$tmp/$level.jsonl"
      traces+=("$tmp/$level.jsonl")
    done
    if [ ${#traces[@]} -eq 0 ]; then echo "no playtest inputs in tests/data/playtest" >&2; exit 1; fi
    ;;
  *)
    echo "usage: scripts/trace-check.sh [path/to/roombrawl] [home|playtests]" >&2
    exit 2
    ;;
esac
python3 tools/check_trace.py "${traces[@]}"
echo "trace check passed"
