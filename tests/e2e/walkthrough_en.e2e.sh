#!/usr/bin/env bash
# The walkthrough's replay in English, the language named by the settings
# file: the same taps reach the same objects, every item is picked up and used,
# and the story ends in the menu as well; entering the bedroom looks different
# from the Chinese game's at the same moment. Lines come whole in both (the
# replay's taps wait for the Chinese lines to be typed out, and an English line
# is longer). Run in the optimised build only: it is the walkthrough's code.
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"
compare="${IMAGE_COMPARE:-$(dirname "$game")/image_compare}"
replay="$data/walkthrough.replay"

play() {  # play NAME LANGUAGE MARK: the replay up to MARK in LANGUAGE, its own save folder
    mkdir -p "$work/$1/SAVE"
    echo "{ \"language\": \"$2\", \"textSpeed\": \"instant\" }" >"$work/$1/SAVE/settings.json"
    "$game" --assets "$assets" --fixed-step 0.0166667 --window 960x540 --exit-after "$3" \
        --replay "$replay" --data-dir "$work/$1" --screenshot ch0:"$work/$1-ch0.png" 2>"$work/$1.log" ||
        fail "$1: the game failed" "$work/$1.log"
}

play en en end
log="$work/en.log"
grep -q "language: en" "$log" || fail "the game was not shown in English" "$log"
expect_whole_walk "$log"

play zh zh ch0
if "$compare" "$work/en-ch0.png" "$work/zh-ch0.png" 2>/dev/null; then
    fail "entering the bedroom looks the same in English as in Chinese"
fi
echo "ok"
