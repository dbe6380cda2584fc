#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (see README).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target threerooms
exec "$root/build/threerooms" --assets "$root/assets" "$@"
