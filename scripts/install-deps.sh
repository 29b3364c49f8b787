#!/usr/bin/env bash
# Installs the Debian packages the game needs that are missing; apt-get runs
# only when something is missing, through sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3 libsdl2-dev libbullet-dev libepoxy-dev libcurl4-openssl-dev
  libspng-dev libimgui-dev librecast-dev nlohmann-json3-dev libstb-dev
  libcpp-httplib-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri xdotool
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
