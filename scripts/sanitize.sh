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
JOBS=$(nproc 2>/dev/null || echo 2)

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
export XDG_CACHE_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT
(cd "$BUILD" && ctest --output-on-failure -j"$JOBS")
FUZZ_JOBS=${FUZZ_JOBS:-$JOBS} bash scripts/fuzz.sh "${SANITIZE_FUZZ_SECONDS:-60}"
