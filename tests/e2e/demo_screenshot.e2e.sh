#!/usr/bin/env bash
# Frame 30 of the demo at 960x540 matches the committed picture pixel for pixel
# (software renderer, fixed frame time: the video is at the same frame every run),
# and 4:3 and 21:9 windows show the same picture with their margins filled, never black.
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"
compare="${IMAGE_COMPARE:-$(dirname "$game")/image_compare}"

shot() {  # shot WINDOW FILE
    "$game" --assets "$assets" --scene Demo --fixed-step 0.0166667 --exit-after 30 --window "$1" \
        --screenshot "30:$2" --data-dir "$work/data" 2>"$work/log" || { cat "$work/log"; exit 1; }
}

shot 960x540 "$work/frame30.png"
if [ "${UPDATE_REFERENCE:-}" = 1 ]; then
    cp "$work/frame30.png" "$data/demo_frame30.png"
    echo "reference updated"
fi
"$compare" "$work/frame30.png" "$data/demo_frame30.png"

# 960x720: the same picture between two 90-pixel margins.
shot 960x720 "$work/tall.png"
"$compare" "$work/tall.png" "$work/frame30.png" --at 0,90
# 1260x540 (21:9): margins left and right.
shot 1260x540 "$work/wide.png"
"$compare" "$work/wide.png" "$work/frame30.png" --at 150,0
echo "ok"
