#!/usr/bin/env bash
# Builds everything and runs every test twice: a normal build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer (any report fails the run).
# Between them the browser build and its test (scripts/test-web.sh).
# The builds are the CMake presets "default" (build/) and "asan" (build-asan/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cd "$root"
jobs="$(nproc)"
for preset in default asan; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
    # The browser build is played against the desktop's frames.
    if [ "$preset" = default ]; then bash "$root/scripts/test-web.sh" "$root/build/threerooms"; fi
done
