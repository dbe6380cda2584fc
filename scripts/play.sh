#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (app/README.md).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Without a display the game would run unseen and never end: say so before building.
if [ "$(uname -s)" = Linux ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
    [ -z "${SDL_VIDEODRIVER:-}" ]; then
    echo "play.sh: there is no display to show the game on (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    echo "Start it from a desktop session, or in a virtual one: xvfb-run -s '-screen 0 1920x1080x24' ./scripts/play.sh" >&2
    exit 1
fi
bash "$root/scripts/setup.sh"
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --target threerooms
exec "$root/build/threerooms" --assets "$root/assets" "$@"
