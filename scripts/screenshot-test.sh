#!/usr/bin/env bash
# Renders pictures without a display and checks them.
#
#   scripts/screenshot-test.sh [binary] [scene] [game options]
#       one second of the screen test (or `scene`): the window's size (540 x
#       960) and not one flat colour (png_check.py).
#   scripts/screenshot-test.sh --game [binary] [folder]
#       the game as a player sees it: for each level of the build list its
#       start, the middle of its recorded playtest, that playtest's first
#       blow or kill, its win panel and a lose panel; a held pistol and a held
#       bat; the shop and the level map opened from Level2's win panel, and a
#       look bought in the shop worn after a restart; each checked for what it
#       must show (shot_checks.py) and kept in `folder` (default
#       build/screenshots) for a reviewer. Each picture's moment is checked in
#       a headless trace of the same run first (the pistol was taken, the
#       level was won...), so a change of the levels shows as a clear failure.
#
# Uses SDL's offscreen video driver (real OpenGL through EGL, no X server);
# when that cannot open a context, runs under Xvfb, installing it if needed
# and stopping it again at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
GAME=0
if [ "${1:-}" = "--game" ]; then GAME=1; shift; fi
BIN=${1:-build/roombrawl}
if [ "$GAME" = 1 ]; then
  OUT=${2:-build/screenshots}
  EXTRA=()
else
  SCENE=${2:-ScreenTest}
  shift $(( $# > 2 ? 2 : $# ))
  EXTRA=("$@")
fi
tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
export XDG_CACHE_HOME="$tmp/cache"   # Mesa's shader cache stays out of the home folder
export SDL_AUDIODRIVER=dummy

# shoot FILE SCENE SECONDS SEED [INPUT]
shoot() {
  local input=()
  if [ -n "${5:-}" ]; then input=(--input "$5"); fi
  rm -f "$tmp/prefs.json"
  "$BIN" --scene "$2" --seconds "$3" --screenshot "$1" --prefs "$tmp/prefs.json" --seed "$4" --quiet \
    ${input[@]+"${input[@]}"} ${EXTRA[@]+"${EXTRA[@]}"}
}

use_x_server() {
  echo "screenshot: the offscreen driver failed ($(tail -n 1 "$tmp/offscreen.log")); trying an X server"
  unset SDL_VIDEODRIVER
  if [ -z "${DISPLAY:-}" ]; then
    if ! command -v Xvfb >/dev/null 2>&1; then
      SUDO=""; if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
      $SUDO apt-get update -qq
      DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends xvfb xauth
    fi
    for n in $(seq 90 120); do
      if [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
    done
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$display"
    # Until the server's socket is there, however long a busy machine takes;
    # a server that stopped says why.
    until [ -e "/tmp/.X11-unix/X${display#:}" ]; do
      if ! kill -0 "$xvfb_pid" 2>/dev/null; then echo "screenshot: Xvfb stopped: $(tail -n 1 "$tmp/xvfb.log")"; exit 1; fi
      sleep 0.1
    done
  fi
}

if [ "$GAME" = 0 ]; then
  if SDL_VIDEODRIVER=offscreen shoot "$tmp/shot.png" "$SCENE" 1 1 2>"$tmp/offscreen.log"; then
    echo "screenshot: offscreen driver"
  else
    use_x_server
    shoot "$tmp/shot.png" "$SCENE" 1 1
  fi
  python3 tools/checks/png_check.py "$tmp/shot.png" 540 960
  exit 0
fi

# name scene seconds seed input expected-trace-record
# A `seconds` of "+D" takes the picture D seconds after the expected record
# first shows in the headless run (within 240 s), so the pictures follow the
# recordings when the levels or the rules change.
# Every level of the build list is shown at its start, in the middle of its
# recorded playtest (its seed), at the playtest's first blow or kill (inside
# the hit-stop), on the win panel of that playtest and on the lose panel of a
# player who starts the level and then stands still.
SHOTS=()
for level in $(python3 -c 'import json; print(" ".join(s for s in json.load(open("content/build.json"))["scenes"] if s.startswith("Level")))'); do
  SHOTS+=("$level-start|$level|1|1||")
  play=tests/data/playtest/$level.input
  if [ -f "$play" ]; then
    seed=$(sed -nE '1s/.*seed ([0-9]+).*/\1/p' "$play")
    SHOTS+=("$level-play|$level|~10|${seed:-7}|$play|")
    SHOTS+=("$level-hit|$level|+0.03|${seed:-7}|$play|\"cue\":\"hitstop\"")
    SHOTS+=("$level-win|$level|+3.5|${seed:-7}|$play|\"name\":\"Gamefinish\"")
  fi
  SHOTS+=("$level-lose|$level|+2.5|7|tests/data/screenshots/stand.input|\"name\":\"playerDies\"")
done
SHOTS+=(
  "pistol|Level1|2|4|tests/data/screenshots/pistol.input|GunIndicator/Name\",\"value\":\"PISTOL\""
  "bat|Level1|4.3|1|tests/data/screenshots/bat.input|GunIndicator/Name\",\"value\":\"BAT\""
  "shop|Level2|+0.5|7|$tmp/shop.input|UI/Shop/Card/Name"
  "map|Level2|+0.5|7|$tmp/map.input|UI/LevelMap/Card/Grid/Tile0/Number"
)
# The shop and the map, opened from the win panel of Level2's recorded playtest.
for panel in shop map; do
  { cat tests/data/playtest/Level2.input; echo "6.0000 press open$panel"; } > "$tmp/$panel.input"
done
mkdir -p "$OUT"
rm -f "$OUT"/*.png
export SDL_VIDEODRIVER=offscreen
first=1
for shot in "${SHOTS[@]}"; do
  IFS='|' read -r name scene seconds seed input expect <<<"$shot"
  if [ "${seconds:0:1}" = "~" ]; then
    # "~D": D seconds of play, or half a second before the finish when the
    # recording wins sooner (the finish close-up is the win picture's job).
    rm -f "$tmp/prefs.json"
    "$BIN" --headless --scene "$scene" --seconds "${seconds:1}" --seed "$seed" --input "$input" \
      --prefs "$tmp/prefs.json" --trace "$tmp/trace.jsonl" --quiet
    at=$( (grep -F '"name":"Gamefinish"' "$tmp/trace.jsonl" || true) | head -n 1 | sed -E 's/^\{"t":([0-9.]+).*/\1/')
    seconds=$(python3 -c "print(min(${seconds:1}, round(${at:-1e9} - 0.5, 4)))")
  fi
  if [ -n "$expect" ]; then
    rm -f "$tmp/prefs.json"
    limit=$seconds
    if [ "${seconds:0:1}" = "+" ]; then limit=240; fi
    "$BIN" --headless --scene "$scene" --seconds "$limit" --seed "$seed" --input "$input" \
      --prefs "$tmp/prefs.json" --trace "$tmp/trace.jsonl" --quiet
    if ! grep -qF "$expect" "$tmp/trace.jsonl"; then
      echo "$name: the run of $scene (seed $seed, $input) never shows $expect by ${limit} s"
      exit 1
    fi
    if [ "${seconds:0:1}" = "+" ]; then
      at=$(grep -F "$expect" "$tmp/trace.jsonl" | head -n 1 | sed -E 's/^\{"t":([0-9.]+).*/\1/')
      seconds=$(python3 -c "print(round($at + ${seconds:1}, 4))")
    fi
  fi
  if [ "$first" = 1 ]; then
    first=0
    if ! shoot "$OUT/$name.png" "$scene" "$seconds" "$seed" "$input" 2>"$tmp/offscreen.log"; then
      use_x_server
      shoot "$OUT/$name.png" "$scene" "$seconds" "$seed" "$input"
    fi
  else
    shoot "$OUT/$name.png" "$scene" "$seconds" "$seed" "$input"
  fi
done
# A look bought in the shop and worn after a restart: a headless run buys the
# orange shirt and the crown from the pause panel; a new run of the game with
# what it stored shows the player in them.
echo '{"diamond": 400, "lvl": 1, "vol": 1}' > "$tmp/look.json"
look_input="$tmp/buy.input"
{
  printf '0.5 joystick 0.2 0\n0.7 joystick 0 0\n1.0 press showsettingspanel\n1.2 press openshop\n'
  printf '1.4 press shopnext\n1.5 press shopbuy\n'  # the shop opens at the green shirt: the orange is next
  for i in 1 2 3 4 5 6 7 8; do printf '%s press shopnext\n' "$(python3 -c "print(1.5 + 0.1 * $i)")"; done
  printf '2.5 press shopbuy\n'
} > "$look_input"
"$BIN" --headless --scene Level1 --seconds 3 --seed 7 --input "$look_input" --prefs "$tmp/look.json" \
  --trace "$tmp/trace.jsonl" --quiet
"$BIN" --headless --scene Level1 --seconds 1 --seed 1 --prefs "$tmp/look.json" --trace "$tmp/trace.jsonl" --quiet
if ! grep -qF '"kind":"look","object":"Player","body":[1.0000,0.5500,0.1200],"hat":"crown"' "$tmp/trace.jsonl"; then
  echo "look: a new run after buying the orange shirt and the crown does not wear them"
  exit 1
fi
# After the first push the camera closes in on him.
printf '0.3 joystick 0.3 0\n0.45 joystick 0 0\n' > "$tmp/push.input"
"$BIN" --scene Level1 --seconds 2 --screenshot "$OUT/look.png" --prefs "$tmp/look.json" --seed 1 --quiet \
  --input "$tmp/push.input" ${EXTRA[@]+"${EXTRA[@]}"}
echo "screenshots in $OUT"
python3 tools/checks/shot_checks.py "$OUT"
