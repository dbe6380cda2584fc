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
    settings=()
    # Under CI the optimised build has no debug info: nothing there reads it, and
    # writing it is a large share of that build's time. The asan build keeps it
    # for its reports.
    if [ "${CI:-}" = true ] && [ "$preset" = default ]; then
        settings=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
                  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
    fi
    cmake --preset "$preset" "${settings[@]}" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
    # The browser build is played against the desktop's frames.
    if [ "$preset" = default ]; then bash "$root/scripts/test-web.sh" "$root/build/threerooms"; fi
done
