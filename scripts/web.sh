#!/usr/bin/env bash
# The browser build (docs/web.md). Installs what it needs (Debian's emscripten,
# chromium, node and npm; the browser tests' node packages into web/), builds
# Bullet and Recast/Detour for wasm from Debian's source packages into a cache,
# then the game into build-web/ (the page: index.html, roombrawl.js/.wasm/.data,
# sw.js, the manifest and icons, each also precompressed; and roombrawl-node.js
# for headless runs under node).
#   bash scripts/web.sh            build
#   bash scripts/web.sh --serve    build, then serve it on http://127.0.0.1:8080/
#   bash scripts/web.sh --test     build, then the browser tests and the trace
#                                  comparison with the desktop build (needs build/roombrawl)
# RB_WEB_CACHE (default build-web-cache/, git-ignored) keeps the fetched
# sources and the built libraries between runs; RB_WEB_OUT (default build-web)
# is the output folder; PORT changes the served port.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
MODE=${1:-build}
CACHE=$(realpath -m "${RB_WEB_CACHE:-build-web-cache}")
OUT=${RB_WEB_OUT:-build-web}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

install_packages() {
  local missing=() p
  for p in emscripten chromium nodejs npm fonts-dejavu-core nlohmann-json3-dev libglm-dev libstb-dev libgl-dev xz-utils \
           python3-fonttools vorbis-tools; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # A node from elsewhere (nodesource) also does.
  if command -v node >/dev/null && command -v npm >/dev/null; then
    local rest=() m
    for m in ${missing[@]+"${missing[@]}"}; do [ "$m" = nodejs ] || [ "$m" = npm ] || rest+=("$m"); done
    missing=(${rest[@]+"${rest[@]}"})
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Debian's own node modules, which emcc's JavaScript tools need.
export NODE_PATH=/usr/share/nodejs

# Bullet 3.24 (the desktop's version) and Recast/Detour: Bookworm's
# recastnavigation source is no longer served, so the newest one is taken
# when it is missing (docs/web.md). A private apt configuration fetches them:
# the machine's own sources stay as they are.
fetch_sources() {
  local apt="$CACHE/apt" src="$CACHE/src"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$src"
  printf 'deb-src http://deb.debian.org/debian bookworm main\ndeb-src http://deb.debian.org/debian sid main\n' \
    > "$apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update -qq
  (
    cd "$src"
    # The archive may miss a package's .dsc while serving its tarballs: what
    # counts is the upstream tarball.
    apt-get "${opts[@]}" source --download-only -qq bullet=3.24+dfsg-2 2>/dev/null || true
    apt-get "${opts[@]}" source --download-only -qq recastnavigation=1.5.1+git20210215.e75adf8-1 2>/dev/null || true
    if ! ls recastnavigation_*.orig.tar.* >/dev/null 2>&1; then
      apt-get "${opts[@]}" source --download-only -qq recastnavigation 2>/dev/null || true
    fi
    local bullet recast
    bullet=$(ls bullet_3.24*.orig.tar.* 2>/dev/null | head -n 1)
    recast=$(ls recastnavigation_*.orig.tar.* 2>/dev/null | sort -V | tail -n 1)
    if [ -z "$bullet" ] || [ -z "$recast" ]; then
      echo "cannot fetch the Bullet and recastnavigation sources from deb.debian.org" >&2
      exit 1
    fi
    rm -rf bullet recast && mkdir bullet recast
    tar -xf "$bullet" -C bullet --strip-components=1
    tar -xf "$recast" -C recast --strip-components=1
    echo "$bullet $recast" > versions.txt
  )
}

build_deps() {
  local prefix="$CACHE/prefix"
  if [ -f "$prefix/lib/libBulletDynamics.a" ] && [ -f "$prefix/lib/libDetourCrowd.a" ] &&
     [ "$(cat "$prefix/stamp" 2>/dev/null)" = "$(sha256sum web/deps/CMakeLists.txt | cut -d' ' -f1)" ]; then
    return
  fi
  [ -d "$CACHE/src/bullet/src" ] && [ -d "$CACHE/src/recast/Detour" ] || fetch_sources
  echo "Building Bullet and Recast/Detour for wasm ($(tr '\n' ' ' < "$CACHE/src/versions.txt"))"
  emcmake cmake -S web/deps -B "$CACHE/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-O2 -fwasm-exceptions" \
    -DBULLET_SRC="$CACHE/src/bullet" -DRECAST_SRC="$CACHE/src/recast" -DCMAKE_INSTALL_PREFIX="$prefix" > /dev/null
  cmake --build "$CACHE/build" -j"$JOBS" > "$CACHE/build.log" 2>&1 || { tail -n 30 "$CACHE/build.log"; exit 1; }
  cmake --install "$CACHE/build" > /dev/null
  sha256sum web/deps/CMakeLists.txt | cut -d' ' -f1 > "$prefix/stamp"
}

build_game() {
  local launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  emcmake cmake -S . -B "$OUT" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DRB_BUILD_TESTS=OFF -DRB_BUILD_BENCH=OFF -DRB_WEB_DEPS="$CACHE/prefix" ${launcher[@]+"${launcher[@]}"} \
    > "$OUT.configure.log" 2>&1 || { cat "$OUT.configure.log"; exit 1; }
  rm -f "$OUT.configure.log"
  cmake --build "$OUT" -j"$JOBS"
  ls -l "$OUT"/index.html "$OUT"/roombrawl.js "$OUT"/roombrawl.wasm "$OUT"/roombrawl.data "$OUT"/sw.js
}

node_packages() {
  if [ ! -d web/node_modules/puppeteer-core ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund --silent)
  fi
}

install_packages
build_deps
build_game
case "$MODE" in
  build) ;;
  --serve)
    exec node web/test/serve.mjs "$OUT" "${PORT:-8080}"
    ;;
  --test)
    node_packages
    (cd web && node test/browser_test.mjs "$(realpath "$ROOT/$OUT")" && node test/shop_test.mjs "$(realpath "$ROOT/$OUT")")
    bash web/trace-parity.sh build/roombrawl "$OUT/roombrawl-node.js"
    ;;
  *) echo "usage: scripts/web.sh [--serve|--test]" >&2; exit 2 ;;
esac
