#!/usr/bin/env bash
# Installs what is needed, builds, and starts the game in a window.
# Extra arguments go to the game (e.g. --scene Level2, --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec build/roombrawl "$@"
