#!/usr/bin/env bash
# A windowed session replays headless exactly: the game runs in a window on
# SDL's offscreen video driver from "Home" with a player's preferences (level
# 2) and a seed of its own choosing, uneven frame times (--vary-frame-times),
# scripted stick moves and two UI presses, recording (--record) and tracing;
# the recording alone, replayed headless, must write the same trace, byte for
# byte, and leave the replay's preferences file alone; so must the recording
# shown in a window again.
# Exits 77 (skipped) when the offscreen driver cannot open a window here.
# Usage: scripts/replay-test.sh [path/to/roombrawl]
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/roombrawl}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CACHE_HOME="$tmp/cache" SDL_AUDIODRIVER=dummy

if ! SDL_VIDEODRIVER=offscreen "$BIN" --scene ScreenTest --seconds 0 --screenshot "$tmp/probe.png" \
    --prefs "$tmp/probe.json" --quiet 2>"$tmp/probe.log"; then
  echo "replay: skipped, the offscreen video driver is not available ($(tail -n 1 "$tmp/probe.log"))"
  exit 77
fi

cat >"$tmp/script.txt" <<'SCRIPT'
0.2 joystick 0 1
1.5 joystick 0.7 -0.3
3 joystick -1 0
4.2 joystick 0 0
4.5 press showsettingspanel
5.5 press resume
5.6 joystick 0.5 0.5
SCRIPT
printf '{"diamond": 40, "lvl": 2, "vol": 1}\n' >"$tmp/window.json"
cp "$tmp/window.json" "$tmp/fixed.json"
SDL_VIDEODRIVER=offscreen "$BIN" --trace-poses 4 --quiet --prefs "$tmp/window.json" --input "$tmp/script.txt" \
  --record "$tmp/session.txt" --trace "$tmp/window.jsonl" --seconds 8 --vary-frame-times
"$BIN" --headless --trace-poses 4 --quiet --prefs "$tmp/replay.json" --input "$tmp/session.txt" \
  --trace "$tmp/replay.jsonl"
# Shown in a window again, the recording keeps its own frames too.
SDL_VIDEODRIVER=offscreen "$BIN" --trace-poses 4 --quiet --prefs "$tmp/shown.json" --input "$tmp/session.txt" \
  --trace "$tmp/shown.jsonl"
# The same script and seed at the fixed headless step: uneven frames must have made a difference.
seed=$(awk '$2 == "seed" {print $3}' "$tmp/session.txt")
"$BIN" --headless --trace-poses 4 --quiet --prefs "$tmp/fixed.json" --input "$tmp/script.txt" --seconds 8 \
  --seed "$seed" --trace "$tmp/fixed.jsonl"

fail() { echo "replay: $*"; exit 1; }
python3 tools/checks/check_trace.py "$tmp/window.jsonl" >/dev/null || fail "the window's trace breaks the contract"
steps=$(grep -c ' step ' "$tmp/session.txt" || true)
distinct=$(grep ' step ' "$tmp/session.txt" | awk '{print $3}' | sort -u | wc -l)
[ "$steps" -gt 100 ] && [ "$distinct" -gt 10 ] || fail "the recording holds $steps steps of $distinct lengths"
grep -q ' press resume$' "$tmp/session.txt" || fail "the recording lost the UI press"
grep -q '"kind":"pose","object":"Player"' "$tmp/window.jsonl" || fail "no pose records of the player"
grep -q '"name":"Gamestart"' "$tmp/window.jsonl" || fail "the stick never started the level"
grep -q '"kind":"scene","name":"Level2"' "$tmp/window.jsonl" || fail "the window did not go on at level 2"
[ -n "$seed" ] || fail "the recording does not name its seed"
[ -e "$tmp/replay.json" ] && fail "the replay wrote the preferences file"
cmp -s "$tmp/window.jsonl" "$tmp/fixed.jsonl" && fail "the frame times left no mark on the trace"
if ! cmp -s "$tmp/window.jsonl" "$tmp/replay.jsonl"; then
  diff "$tmp/window.jsonl" "$tmp/replay.jsonl" | head -n 10
  fail "the headless replay wrote another trace than the window"
fi
cmp -s "$tmp/window.jsonl" "$tmp/shown.jsonl" || fail "the recording shown in a window wrote another trace"
echo "replay: $(wc -l <"$tmp/window.jsonl") trace records over $steps frames, the same in the window and headless"
