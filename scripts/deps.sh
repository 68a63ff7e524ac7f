#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any is missing. Needs root (or sudo) only then.
set -euo pipefail

packages=(cmake ninja-build g++ sqlite3 libsqlite3-dev nlohmann-json3-dev libcli11-dev libglm-dev
          libgtest-dev libbenchmark-dev libtomlplusplus-dev pkgconf libbullet-dev librecast-dev
          libsdl2-dev libimgui-dev fonts-wqy-microhei zlib1g-dev)
# OpenGL through libepoxy, and Mesa's software renderer with EGL for pictures taken without a display
packages+=(libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl-dev)
packages+=(clang libclang-rt-14-dev) # the fuzz targets (scripts/fuzz.sh)
packages+=(ccache) # faster rebuilds; the build works without it

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}" >/dev/null
