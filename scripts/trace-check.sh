#!/usr/bin/env bash
# Runs the game headless from "Home" for 5 seconds on fresh preferences and
# checks its trace against the contract in docs/trace.md with
# tools/checks/check_trace.py. The busier playtest traces are checked by
# scripts/trace-digest.sh, which runs them anyway.
#   scripts/trace-check.sh [path/to/roombrawl]
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/roombrawl}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$BIN" --headless --scene Home --seconds 5 --seed 7 --prefs "$tmp/prefs.json" --trace "$tmp/Home.jsonl" --quiet
python3 tools/checks/check_trace.py "$tmp/Home.jsonl"
echo "trace check passed"
