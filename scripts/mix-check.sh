#!/usr/bin/env bash
# Plays a busy minute of a level (its recorded playtest input) through SDL's
# disk audio driver and counts the full-scale samples of what the mixer wrote:
# a clean mix has none. Real time: it takes the minute it measures.
# Usage: scripts/mix-check.sh [path/to/roombrawl] [level] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/roombrawl}
LEVEL=${2:-Level3}
SECONDS_TO_PLAY=${3:-60}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CACHE_HOME="$tmp/cache"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/mix.raw" \
  "$BIN" --scene "$LEVEL" --input "tests/data/playtest/$LEVEL.input" --seconds "$SECONDS_TO_PLAY" \
  --prefs "$tmp/prefs.json" --seed 7 --quiet 2>"$tmp/log" || { cat "$tmp/log" >&2; exit 1; }
python3 tools/checks/audio_peaks.py "$tmp/mix.raw"
