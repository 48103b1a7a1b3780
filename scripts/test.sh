#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test (no display needed), the
# trace contract checks of scripts/trace-check.sh included.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
JOBS=$(nproc 2>/dev/null || echo 2)
export XDG_CACHE_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT
(cd build && ctest --output-on-failure -j"$JOBS")
# The browser build, its tests in headless Chromium and the trace comparison
# with this build (docs/web.md): in CI (CI=true), or when asked with RB_WEB=1.
if [ "${CI:-}" = true ] || [ "${RB_WEB:-}" = 1 ]; then
  bash scripts/web.sh --test
fi
