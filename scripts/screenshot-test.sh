#!/usr/bin/env bash
# Renders one second of the screen test scene to a PNG without a display and
# checks the picture: the window's size (540 x 960) and not one flat colour.
# Uses SDL's offscreen video driver (real OpenGL through EGL, no X server);
# when that cannot open a context, runs under Xvfb, installing it if needed
# and stopping it again at the end.
# Usage: scripts/screenshot-test.sh [path/to/roombrawl] [scene] [more game options, e.g. --gles]
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/roombrawl}
SCENE=${2:-ScreenTest}
shift $(( $# > 2 ? 2 : $# ))
EXTRA=("$@")
tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
export XDG_CACHE_HOME="$tmp/cache"   # Mesa's shader cache stays out of the home folder
export SDL_AUDIODRIVER=dummy

shoot() {
  "$BIN" --scene "$SCENE" --seconds 1 --screenshot "$tmp/shot.png" --prefs "$tmp/prefs.json" --seed 1 --quiet ${EXTRA[@]+"${EXTRA[@]}"}
}

if SDL_VIDEODRIVER=offscreen shoot 2>"$tmp/offscreen.log"; then
  echo "screenshot: offscreen driver"
else
  echo "screenshot: the offscreen driver failed ($(tail -n 1 "$tmp/offscreen.log")); trying an X server"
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
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  fi
  shoot
fi
python3 scripts/png_check.py "$tmp/shot.png" 540 960
