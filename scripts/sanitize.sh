#!/usr/bin/env bash
# The checked build: clang with AddressSanitizer and UndefinedBehaviorSanitizer
# (any undefined behaviour stops the program) in build-sanitize/, its own
# folder, with the libFuzzer targets. Runs the whole test suite on it, then a
# short fuzz pass of every target (SANITIZE_FUZZ_SECONDS each, default 60).
# Installs clang and its runtime libraries when they are missing.
# Usage: scripts/sanitize.sh            build, tests, fuzz pass
#        scripts/sanitize.sh --build    build only (scripts/fuzz.sh uses this)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build-sanitize
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

if ! command -v clang++ >/dev/null 2>&1 ||
   ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""; if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: clang libclang-rt-14-dev"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DRB_BUILD_FUZZ=ON -DRB_BUILD_BENCH=OFF > "$BUILD.configure.log" 2>&1 || { cat "$BUILD.configure.log"; exit 1; }
  rm -f "$BUILD.configure.log"
fi
cmake --build "$BUILD" -j"$JOBS"
[ "${1:-}" = "--build" ] && exit 0

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitize.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Mesa's EGL and GLX libraries and its driver are loaded and unloaded again by
# the GL loader, after which the leak check can no longer tell whose blocks
# are left (it sees an unknown module). Loaded from the start, they stay, and
# their blocks are theirs (and are suppressed by name where still reported).
GL_DRIVER=()
for f in /usr/lib/x86_64-linux-gnu/libEGL_mesa.so.0 /usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0 \
         /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so; do
  [ -e "$f" ] && GL_DRIVER+=("$f")
done
if [ ${#GL_DRIVER[@]} -gt 0 ]; then export LD_PRELOAD="$(IFS=:; echo "${GL_DRIVER[*]}")"; fi
export XDG_CACHE_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT
(cd "$BUILD" && ctest --output-on-failure -j"$JOBS")
FUZZ_JOBS=${FUZZ_JOBS:-$JOBS} bash scripts/fuzz.sh "${SANITIZE_FUZZ_SECONDS:-60}"
