#!/usr/bin/env bash
# The whole-game soak at any length: ./scripts/soak.sh FRAMES [SEED] [asan]
# (default seed: the time). On a failure it prints the seed and writes the
# run as a replay, soak-failure.replay, for: threerooms --fixed-step 0.0166667 --replay FILE
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
frames="${1:?usage: soak.sh FRAMES [SEED] [asan]}"
seed="${2:-$(date +%s)}"
preset="${3:-default}"
bash "$root/scripts/setup.sh"
cd "$root"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j 8 --target threerooms_soak
build=build
[ "$preset" = asan ] && build=build-asan
exec "$build/threerooms_soak" --seed "$seed" --frames "$frames" --replay-out "$root/soak-failure.replay"
