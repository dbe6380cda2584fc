#!/usr/bin/env bash
# The browser build and its test: builds the libraries (once, see web-deps.sh)
# and the page, then plays the whole game by touch in headless Chromium, as a
# phone held sideways (915x412), and compares its screens with the desktop's
# frames at the same steps; then the short check in WebKit and Firefox.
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

# The browser and the desktop both play the Chinese game, whatever language
# this machine or the browser prefers: the touches are replayed frame for frame.
export SDL_PREFERRED_LOCALES=zh-CN
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Three runs on one data folder, each a restart (the page's reload). The desktop
# plays each replay by the objects' paths, records the touches it made and shoots
# its marks; the browser gets the recorded touches at the same frames and is shot
# at the marks' frames. A run ends with the desktop's window closed at the mark
# (the page reloaded at once) or the game ended there; the browser then checks
# what IndexedDB holds. The first run is the whole game by touch (the desktop's
# walkthrough, every tap a finger's); the server is then stopped, and the page,
# from its offline copy, plays 新游戏 to the draw key, is reloaded at once, and
# 继续 finds the key.
sed -E 's/^((\+[0-9]+ |[0-9]+ )?tap [^ #]+)/\1 touch/' tests/data/e2e/walkthrough.replay \
    >"$work/walkthrough.replay"
#   replay  ending  mark  save-expected  offline  shots...
runs=("$work/walkthrough.replay exit end finished - ch0 ch1 ch1-continued ch2 ch2-continued ch3 end"
      "tests/web/bedroom_slice.replay close key_taken key_taken offline menu bedroom key_taken"
      "tests/web/bedroom_continue.replay exit menu_saved drawer_open offline menu_reloaded continued drawer_named drawer_open menu_saved")
browser=()
number=0
for run in "${runs[@]}"; do
    read -r replay ending last save offline shots <<<"$run"
    number=$((number + 1))
    options=()
    for shot in $shots; do options+=(--screenshot "$shot:$work/$shot.png"); done
    SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
        "$desktop" --assets "$root/assets" --data-dir "$work/desktop" --window 915x412 --no-quit \
        --fixed-step 0.0166667 --replay "$replay" --"$ending"-after "$last" \
        --record "$work/$number.events" "${options[@]}" 2>"$work/$number.log" \
        || { cat "$work/$number.log"; exit 1; }
    browser+=(--events "$work/$number.events" --save "$save")
    [ "$offline" = offline ] && browser+=(--offline)
    for shot in $shots; do
        frame="$(sed -n "s/.*replay: mark $shot in frame \([0-9]*\).*/\1/p" "$work/$number.log")"
        [ -n "$frame" ] || { echo "no frame for mark $shot:"; cat "$work/$number.log"; exit 1; }
        browser+=(--shot "$frame:$shot")
    done
done
/usr/bin/python3 tests/web/play_in_browser.py build-web "$work" "${browser[@]}" \
    --distinct bedroom:key_taken --distinct continued:drawer_named --distinct continued:drawer_open
# The short check in WebKit and Firefox: starts, draws the menu, takes the tap on
# 新游戏 the desktop recorded first, keeps the save over a reload.
xvfb-run -a /usr/bin/python3 tests/web/other_browsers.py build-web "$work/1.events"
if [ -n "${THREEROOMS_WEB_SHOTS:-}" ]; then mkdir -p "$THREEROOMS_WEB_SHOTS"; cp "$work"/*.png "$THREEROOMS_WEB_SHOTS/"; fi
echo "web: libraries ${deps}s, page ${built}s, browser test $((SECONDS - started - deps - built))s"
