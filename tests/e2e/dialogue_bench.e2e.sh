#!/usr/bin/env bash
# The dialogue test scene plays the opening talk to its end on a phone-sized
# window (960x432) and on 1920x1080: the panel mid-line (the guide's line half
# typed, no mark) and at the line's end (whole line, the mark) match the
# committed pictures pixel for pixel; a tap during a line shows the rest at once;
# the last tap ends the talk and the chooser comes back.
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"
compare="${IMAGE_COMPARE:-$(dirname "$game")/image_compare}"

for window in 960x432 1920x1080; do
    out="$work/$window"
    mkdir -p "$out"
    "$game" --assets "$assets" --scene DialogueTest --fixed-step 0.0166667 --window "$window" \
        --replay "$data/dialogue_bench.replay" --exit-after done --data-dir "$work/data" \
        --screenshot "mid:$out/mid.png" --screenshot "end:$out/end.png" \
        --screenshot "cut_typing:$out/cut_typing.png" --screenshot "cut_whole:$out/cut_whole.png" \
        --screenshot "later:$out/later.png" --screenshot "back:$out/back.png" 2>"$out/log" ||
        { cat "$out/log"; exit 1; }
    if grep -q "failed\|missing" "$out/log"; then cat "$out/log"; exit 1; fi
    for shot in mid end; do
        if [ "${UPDATE_REFERENCE:-}" = 1 ]; then
            cp "$out/$shot.png" "$data/dialogue_${shot}_$window.png"
        fi
        "$compare" "$out/$shot.png" "$data/dialogue_${shot}_$window.png"
    done
    # Mid-line and whole line differ; so do a line being typed and the same line
    # a few frames after the tap that cut it short.
    for pair in "mid end" "cut_typing cut_whole"; do
        set -- $pair
        if "$compare" "$out/$1.png" "$out/$2.png" >/dev/null 2>&1; then
            echo "$window: $1 and $2 should differ"; exit 1
        fi
    done
    # The chooser is back once the talk has ended, and it is not the panel.
    if "$compare" "$out/back.png" "$out/later.png" >/dev/null 2>&1; then
        echo "$window: the chooser did not come back"; exit 1
    fi
done
echo "ok"
