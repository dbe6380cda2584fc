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

libraries="${THREEROOMS_WEB_DEPS:-$HOME/.cache/threerooms/web-deps}"
started=$SECONDS
bash scripts/web-deps.sh "$libraries"
deps=$((SECONDS - started))
cmake --preset web -DTHREEROOMS_WEB_DEPS="$libraries" >/dev/null
cmake --build --preset web -j "$(nproc)"
built=$((SECONDS - started - deps))

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Two runs on one data folder, the second a restart (the page's reload): the
# desktop's frames first, then the same taps in the browser.
runs=("bedroom_slice 400 25:menu 130:fresh 300:drawer_open 400:menu_saved"
      "bedroom_continue 200 60:menu_reloaded 200:continued")
browser=()
for run in "${runs[@]}"; do
    read -r name last shots <<<"$run"
    replay="$root/tests/web/$name.replay"
    options=()
    browser+=(--replay "$replay")
    for shot in $shots; do
        options+=(--screenshot "${shot%%:*}:$work/${shot#*:}.png")
        browser+=(--shot "$shot")
    done
    SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
        "$desktop" --assets "$root/assets" --data-dir "$work/desktop" --window 960x540 \
        --fixed-step 0.0166667 --replay "$replay" --exit-after "$last" "${options[@]}" \
        2>"$work/$name.log" || { cat "$work/$name.log"; exit 1; }
done
/usr/bin/python3 tests/web/play_in_browser.py build-web "$work" "${browser[@]}" \
    --distinct fresh:drawer_open
if [ -n "${THREEROOMS_WEB_SHOTS:-}" ]; then mkdir -p "$THREEROOMS_WEB_SHOTS"; cp "$work"/*.png "$THREEROOMS_WEB_SHOTS/"; fi
echo "web: libraries ${deps}s, page ${built}s, browser test $((SECONDS - started - deps - built))s"
