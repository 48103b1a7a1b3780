#!/usr/bin/env bash
# Installs the Debian packages the game needs (run as root on Debian 12).
# Skips apt entirely when everything is already there.
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config python3
  libsdl2-dev libsdl2-mixer-dev libbullet-dev librecast-dev
  nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 libegl1
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
