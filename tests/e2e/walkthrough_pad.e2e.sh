#!/usr/bin/env bash
# The whole game by the controller alone, from 新游戏 to the closing video and
# back to the menu (tests/data/e2e/walkthrough_pad.replay, written by
# tools/make_pad_walkthrough.sh from the walkthrough): no line of it moves or
# presses the pointer; the D-pad moves the focus and A taps what it is on.
# Every item is picked up and used, both videos play and the walk ends in the menu.
# The presses suit the 960x540 window it was written in (the UI anchors to the
# window's edges, so other sizes lay the targets out otherwise).
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"
replay="$data/walkthrough_pad.replay"

# A pointer line: down, up, move or tap, after an optional time.
if grep -nE '^[[:space:]]*([+]?[0-9]+[[:space:]]+)?(down|up|move|tap)([[:space:]]|$)' "$replay"; then
    fail "the controller's walkthrough has pointer lines"
fi
grep -qE '^[[:space:]]*([+]?[0-9]+[[:space:]]+)?pad a$' "$replay" || fail "no pad line in $replay"
log="$work/pad.log"
"$game" --assets "$assets" --fixed-step 0.0166667 --window 960x540 --exit-after end \
    --replay "$replay" --data-dir "$work/data" 2>"$log" || fail "the game failed" "$log"
expect_whole_walk "$log"
echo "ok"
