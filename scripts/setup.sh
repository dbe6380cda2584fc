#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
          libsdl2-mixer-dev libtheora-dev libogg-dev libvorbis-dev libstb-dev nlohmann-json3-dev
          libgtest-dev
          libgmock-dev libbenchmark-dev python3
          librsvg2-bin  # rsvg-convert, the tests' reference SVG renderer
          valgrind      # the bench's callgrind markers (its header) and bench/rooms/run.sh
          dpkg-dev)     # unpacks the source packages of the desktop's SDL2_mixer and libtheoradec (host-libs.sh)
# `setup.sh web`: also what the browser build and its test need.
if [ "${1:-}" = web ]; then
    packages+=(emscripten chromium python3-websockets python3-brotli
               webkit2gtk-driver firefox-esr xvfb xauth)
fi
# `setup.sh fonts`: what tools/make_font.py cuts the game's fonts from.
if [ "${1:-}" = fonts ]; then
    packages+=(python3-fonttools fonts-noto-cjk fonts-noto-core)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
