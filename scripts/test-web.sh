#!/usr/bin/env bash
# The browser build and its test: builds the libraries (once, see web-deps.sh)
# and the page, then plays the bedroom slice by touch in headless Chromium, as a
# phone held sideways (915x412), and compares its screens with the desktop's
# frames at the same steps.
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
# Three runs on one data folder, each a restart (the page's reload). The desktop
# plays each replay by the objects' paths, records the touches it made and shoots
# its marks; the browser gets the recorded touches at the same frames and is shot
# at the marks' frames. A run ends with the desktop's window closed at the mark
# (the page reloaded at once) or the game ended there; the browser then checks
# what IndexedDB holds. The third run plays the first again with the server gone.
#   replay  ending  mark  save-expected  shot-prefix  shots...
runs=("bedroom_slice close key_taken key_taken - menu fresh key_taken"
      "bedroom_continue exit menu_saved drawer_open - menu_reloaded continued drawer_open menu_saved"
      "bedroom_slice close key_taken key_taken offline_ menu fresh")
browser=()
number=0
for run in "${runs[@]}"; do
    read -r name ending last save prefix shots <<<"$run"
    [ "$prefix" = - ] && prefix=""
    number=$((number + 1))
    options=()
    for shot in $shots; do options+=(--screenshot "$shot:$work/$prefix$shot.png"); done
    SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
        "$desktop" --assets "$root/assets" --data-dir "$work/desktop" --window 915x412 --no-quit \
        --fixed-step 0.0166667 --replay "$root/tests/web/$name.replay" --"$ending"-after "$last" \
        --record "$work/$number.events" "${options[@]}" 2>"$work/$number.log" \
        || { cat "$work/$number.log"; exit 1; }
    browser+=(--events "$work/$number.events" --save "$save")
    [ -n "$prefix" ] && browser+=(--offline)
    for shot in $shots; do
        frame="$(sed -n "s/.*replay: mark $shot in frame \([0-9]*\).*/\1/p" "$work/$number.log")"
        [ -n "$frame" ] || { echo "no frame for mark $shot:"; cat "$work/$number.log"; exit 1; }
        browser+=(--shot "$frame:$prefix$shot")
    done
done
/usr/bin/python3 tests/web/play_in_browser.py build-web "$work" "${browser[@]}" \
    --distinct fresh:key_taken --distinct continued:drawer_open
if [ -n "${THREEROOMS_WEB_SHOTS:-}" ]; then mkdir -p "$THREEROOMS_WEB_SHOTS"; cp "$work"/*.png "$THREEROOMS_WEB_SHOTS/"; fi
echo "web: libraries ${deps}s, page ${built}s, browser test $((SECONDS - started - deps - built))s"
