#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
JOBS=$(nproc 2>/dev/null || echo 2)
export XDG_CACHE_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT
(cd build && ctest --output-on-failure -j"$JOBS")
# A headless run of the whole game from the entry scene, checked against the trace contract.
if [ -f content/scenes/Home.json ]; then bash scripts/trace-check.sh; fi
