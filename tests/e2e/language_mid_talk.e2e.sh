#!/usr/bin/env bash
# The language changed from the screen in the middle of a conversation: 设置 is
# lit over the opening's first talk, opens over it without moving it on, and
# English applies at once to the line on screen; the talk then goes on to the
# bedroom, and the choice is kept in settings.json.
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"
compare="${IMAGE_COMPARE:-$(dirname "$game")/image_compare}"

"$game" --assets "$assets" --fixed-step 0.0166667 --window 960x432 --exit-after bedroom \
    --replay "$data/language_mid_talk.replay" --data-dir "$work/save" \
    --screenshot zh:"$work/zh.png" --screenshot panel:"$work/panel.png" --screenshot en:"$work/en.png" \
    2>"$work/log" || { cat "$work/log"; exit 1; }

grep -q 'Entered scene "Bedroom"' "$work/log" || { echo "the talk did not go on to the bedroom:"; cat "$work/log"; exit 1; }
grep -q '"language": "en"' "$work/save/SAVE/settings.json" ||
    { echo "English is not kept:"; cat "$work/save/SAVE/settings.json"; exit 1; }
for step in zh panel en; do
    [ -s "$work/$step.png" ] || { echo "no picture for $step"; cat "$work/log"; exit 1; }
done
for pair in "zh panel" "panel en" "zh en"; do
    set -- $pair
    if "$compare" "$work/$1.png" "$work/$2.png" 2>/dev/null; then echo "$2 looks the same as $1"; exit 1; fi
done
echo "ok"
