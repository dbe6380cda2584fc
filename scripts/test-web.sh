#!/usr/bin/env bash
# The browser build and its test: builds the libraries (once, see web-deps.sh)
# and the page, then plays the bedroom slice by touch in headless Chromium and
# compares its screens with the desktop's frames at the same steps.
#   scripts/test-web.sh [DESKTOP_BINARY]   (default: build/threerooms)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh web
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
desktop="${1:-$root/build/threerooms}"

started=$SECONDS
bash scripts/web-deps.sh
deps=$((SECONDS - started))
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
built=$((SECONDS - started - deps))

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
replay="$root/tests/web/bedroom_slice.replay"
shots=(25:menu 130:fresh 300:drawer_open 400:menu_saved 540:continued)
options=()
for shot in "${shots[@]}"; do options+=(--screenshot "${shot%%:*}:$work/${shot#*:}.png"); done
SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
    "$desktop" --assets "$root/assets" --data-dir "$work/desktop" --window 960x540 \
    --fixed-step 0.0166667 --replay "$replay" --exit-after 540 "${options[@]}" \
    2>"$work/desktop.log" || { cat "$work/desktop.log"; exit 1; }

browser=()
for shot in "${shots[@]}"; do browser+=(--shot "$shot"); done
/usr/bin/python3 tests/web/play_in_browser.py build-web "$replay" "$work" "${browser[@]}" \
    --reload-before 400
if [ -n "${THREEROOMS_WEB_SHOTS:-}" ]; then mkdir -p "$THREEROOMS_WEB_SHOTS"; cp "$work"/*.png "$THREEROOMS_WEB_SHOTS/"; fi
echo "web: libraries ${deps}s, page ${built}s, browser test $((SECONDS - started - deps - built))s"
