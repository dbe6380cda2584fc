#!/usr/bin/env bash
# The player's helps in the real game on a phone-sized window: 跳过 on the opening
# video, holding its talk to the end, then in the bedroom a long press names
# the bedside drawer, the 可点 button marks what can be tapped, 提示 gives the
# first hint and then the second. Each picture differs from the one before.
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"
compare="${IMAGE_COMPARE:-$(dirname "$game")/image_compare}"

"$game" --assets "$assets" --fixed-step 0.0166667 --window 960x432 --exit-after hint2 \
    --replay "$data/comfort_help.replay" --data-dir "$work/save" \
    --screenshot skip:"$work/skip.png" --screenshot label:"$work/label.png" --screenshot hotspots:"$work/hotspots.png" \
    --screenshot hint:"$work/hint.png" --screenshot hint2:"$work/hint2.png" \
    2>"$work/log" || { cat "$work/log"; exit 1; }

grep -q "跳过视频" "$work/log" || { echo "the video was not skipped:"; cat "$work/log"; exit 1; }
[ "$(grep -c "视频播放完毕" "$work/log")" = 1 ] || { echo "the video's end should come once:"; cat "$work/log"; exit 1; }
previous=""
for step in skip label hotspots hint hint2; do
    [ -s "$work/$step.png" ] || { echo "no picture for $step"; cat "$work/log"; exit 1; }
    if [ -n "$previous" ] && "$compare" "$work/$step.png" "$work/$previous.png" 2>/dev/null; then
        echo "$step looks the same as $previous"; exit 1
    fi
    previous="$step"
done
# Asking for hints and looking at names changes nothing that is saved.
if grep -q "增加物品\|使用物品" "$work/log"; then echo "a help changed the game:"; cat "$work/log"; exit 1; fi
echo "ok"
