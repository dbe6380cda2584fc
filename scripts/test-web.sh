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
# Two runs on one data folder, the second a restart (the page's reload). The
# desktop plays each replay by the objects' paths, records the touches it made
# and shoots its marks; the browser gets the recorded touches at the same frames
# and is shot at the marks' frames.
runs=("bedroom_slice menu_saved menu fresh drawer_open menu_saved"
      "bedroom_continue continued menu_reloaded continued")
browser=()
for run in "${runs[@]}"; do
    read -r name last shots <<<"$run"
    options=()
    for shot in $shots; do options+=(--screenshot "$shot:$work/$shot.png"); done
    SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
        "$desktop" --assets "$root/assets" --data-dir "$work/desktop" --window 960x540 \
        --fixed-step 0.0166667 --replay "$root/tests/web/$name.replay" --exit-after "$last" \
        --record "$work/$name.events" "${options[@]}" 2>"$work/$name.log" \
        || { cat "$work/$name.log"; exit 1; }
    browser+=(--events "$work/$name.events")
    for shot in $shots; do
        frame="$(sed -n "s/.*replay: mark $shot in frame \([0-9]*\).*/\1/p" "$work/$name.log")"
        [ -n "$frame" ] || { echo "no frame for mark $shot:"; cat "$work/$name.log"; exit 1; }
        browser+=(--shot "$frame:$shot")
    done
done
/usr/bin/python3 tests/web/play_in_browser.py build-web "$work" "${browser[@]}" \
    --distinct fresh:drawer_open
if [ -n "${THREEROOMS_WEB_SHOTS:-}" ]; then mkdir -p "$THREEROOMS_WEB_SHOTS"; cp "$work"/*.png "$THREEROOMS_WEB_SHOTS/"; fi
echo "web: libraries ${deps}s, page ${built}s, browser test $((SECONDS - started - deps - built))s"
