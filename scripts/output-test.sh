#!/usr/bin/env bash
# What the game writes and reads besides its preferences fails plainly: a
# trace, a screenshot or a recording on a device that refuses every write
# (/dev/full) ends the run with exit code 1 and a message; a pipe nobody reads,
# as a trace or a recording, is refused at once (exit code 2) instead of
# holding the game forever; --input takes only a regular file. The timeout is
# a hang guard far beyond any of these runs, not a measure of speed.
# The windowed cases are skipped when the offscreen video driver cannot open a
# window here. Usage: scripts/output-test.sh [path/to/roombrawl]
set -uo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/roombrawl}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CACHE_HOME="$tmp/cache" SDL_AUDIODRIVER=dummy
mkfifo "$tmp/fifo"
failed=0

# expect NAME CODE MESSAGE-FRAGMENT -- the game's options
expect() {
  local name=$1 code=$2 message=$3
  shift 4
  timeout 600 "$BIN" --prefs "$tmp/prefs.json" "$@" >"$tmp/out.txt" 2>"$tmp/err.txt"
  local rc=$?
  if [ "$rc" != "$code" ] || ! grep -qF -- "$message" "$tmp/err.txt"; then
    echo "FAIL $name: exit code $rc (expected $code), stderr: $(grep -v '^ALSA' "$tmp/err.txt" | tail -n 2)"
    failed=1
  else
    echo "ok   $name"
  fi
}

expect "trace on a full device" 1 "trace: writing /dev/full: No space left on device" -- \
  --headless --seconds 2 --trace /dev/full
expect "trace to a pipe nobody reads" 2 "trace: cannot write $tmp/fifo: a pipe that nobody reads" -- \
  --headless --seconds 2 --trace "$tmp/fifo"
expect "input from a pipe nobody writes" 2 "input file $tmp/fifo is not a regular file" -- \
  --headless --seconds 2 --input "$tmp/fifo"
expect "input from a device" 2 "input file /dev/zero is not a regular file" -- \
  --headless --seconds 2 --input /dev/zero
expect "input from a folder" 2 "input file $tmp is a folder" -- --headless --seconds 2 --input "$tmp"

if SDL_VIDEODRIVER=offscreen "$BIN" --scene ScreenTest --seconds 0 --screenshot "$tmp/probe.png" \
    --prefs "$tmp/probe.json" --quiet 2>/dev/null; then
  export SDL_VIDEODRIVER=offscreen
  expect "screenshot on a full device" 1 "screenshot /dev/full: writing /dev/full: No space left on device" -- \
    --scene ScreenTest --seconds 0.1 --screenshot /dev/full --quiet
  expect "recording to a pipe nobody reads" 2 "recording: cannot write $tmp/fifo: a pipe that nobody reads" -- \
    --offscreen --scene ScreenTest --seconds 0.2 --vary-frame-times --record "$tmp/fifo" --quiet
  expect "recording on a full device" 1 "recording: writing /dev/full: No space left on device" -- \
    --offscreen --scene ScreenTest --seconds 0.2 --vary-frame-times --record /dev/full --quiet
else
  echo "skipped the windowed cases: the offscreen video driver is not available"
fi
exit $failed
