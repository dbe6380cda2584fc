#!/usr/bin/env bash
# The real game from 新游戏 through the opening into the bedroom: the guide shows
# until the drawer is open, the wall clock's lock opens, the window's candle
# lights, the needle opens the rabbit, and the two clock hands placed on the
# open wall clock end the chapter once. Pictures at each step; the save holds
# the hands.
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"
compare="${IMAGE_COMPARE:-$(dirname "$game")/image_compare}"

"$game" --assets "$assets" --fixed-step 0.0166667 --window 960x540 --exit-after both \
    --replay "$data/bedroom_chapter_one.replay" --data-dir "$work/save" \
    --screenshot guide:"$work/guide.png" --screenshot clock:"$work/clock.png" \
    --screenshot drawer:"$work/drawer.png" --screenshot candle:"$work/candle.png" \
    --screenshot rabbit:"$work/rabbit.png" --screenshot minute:"$work/minute.png" \
    --screenshot both:"$work/both.png" 2>"$work/log" || { cat "$work/log"; exit 1; }

for line in "场景一完成:1" "使用物品:5" "增加物品:5"; do
    count="$(grep -c "${line%%:*}" "$work/log" || true)"
    if [ "$count" != "${line##*:}" ]; then
        echo "expected \"${line%%:*}\" ${line##*:} times, got $count:"; cat "$work/log"; exit 1
    fi
done
# The reload's save comes before the hour hand's slot is recorded: it has the rest.
state="$(tr -d ' \n' <"$work/save/SAVE/data.sav")"
for want in '"ClockMinSlot":true' '"ClockHour":false' '"ClockCabinet":true' '"BedsideDrawer":true' '"Rabbit":true'; do
    [[ "$state" == *"$want"* ]] || { echo "the save should hold $want: $state"; exit 1; }
done
previous=""
for step in guide drawer clock candle rabbit minute both; do
    if [ -n "$previous" ] && "$compare" "$work/$step.png" "$work/$previous.png" 2>/dev/null; then
        echo "$step looks the same as $previous"; exit 1
    fi
    previous="$step"
done
echo "ok"
