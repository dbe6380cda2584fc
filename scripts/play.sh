#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (app/README.md).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --target threerooms
exec "$root/build/threerooms" --assets "$root/assets" "$@"
