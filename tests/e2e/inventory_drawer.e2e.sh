#!/usr/bin/env bash
# The real game from the menu: a new game, the draw key picked up from under the
# pillow, selected in the bar and used on the drawer; after the reload the drawer
# is open, and the needle inside is taken. Into the clock's close-up and back, back
# to the menu and continue: the same room every time (the same picture, pixel for
# pixel), and the save file holds the state at each step.
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"
compare="${IMAGE_COMPARE:-$(dirname "$game")/image_compare}"

run() {  # run NAME EXIT_MARK [extra options...]: the replay from the start, its own save folder
    local name="$1" mark="$2"
    shift 2
    "$game" --assets "$assets" --fixed-step 0.0166667 --window 960x540 --exit-after "$mark" \
        --replay "$data/inventory_drawer.replay" --data-dir "$work/$name" "$@" 2>"$work/$name.log" ||
        { cat "$work/$name.log"; exit 1; }
}

# The record of one manager in the save file (a member at the first level of
# indentation, down to its closing brace), on one line without spaces.
record() {  # record NAME MANAGER
    sed -n "/^  \"$2\": {/,/^  }/p" "$work/$1/SAVE/data.sav" | tr -d ' \n'
}

expect_record() {  # expect_record NAME MANAGER TEXT: the record holds TEXT
    local got
    got="$(record "$1" "$2")"
    if [[ "$got" != *"$3"* ]]; then
        echo "$1: $2 should hold $3, it is: $got"; exit 1
    fi
}

# Right after the reload that the use of the key started: its save holds the
# empty inventory, the key as taken and the drawer open, all three at once;
# a game stopped here continues with the drawer open.
run reloaded reloaded
expect_record reloaded TransitionManager '"currentScene":"Bedroom"'
expect_record reloaded InventoryManager '"itemList":[]'
expect_record reloaded ObjectManager '"itemAvailableDict":{"DrawKey":false,"ClockKey":true,"Needle":true'
expect_record reloaded ObjectManager '"interactiveStateDict":{"BedsideDrawer":true,"ClockCabinet":false'

# In the close-up: the save of leaving the bedroom has the drawer open and the needle held.
run closeup closeup
expect_record closeup InventoryManager '"itemList":[3]'
expect_record closeup ObjectManager '"itemAvailableDict":{"DrawKey":false,"ClockKey":true,"Needle":false'
expect_record closeup ObjectManager '"interactiveStateDict":{"BedsideDrawer":true,"ClockCabinet":false'

# The whole way, with pictures: the fresh room, the room with the open drawer
# and the needle in the bar, the same after coming back, and after continue.
run full continued --screenshot fresh:"$work/fresh.png" --screenshot open:"$work/open.png" \
    --screenshot back:"$work/back.png" --screenshot continued:"$work/continued.png"
for line in "增加物品:2" "使用物品:1"; do
    count="$(grep -c "${line%%:*}" "$work/full.log" || true)"
    if [ "$count" != "${line##*:}" ]; then
        echo "expected \"${line%%:*}\" ${line##*:} times, got $count:"; cat "$work/full.log"; exit 1
    fi
done
expect_record full TransitionManager '"currentScene":"Bedroom"'
expect_record full InventoryManager '"itemList":[3]'
expect_record full ObjectManager '"itemAvailableDict":{"DrawKey":false,"ClockKey":true,"Needle":false,"ClockMin":true,"ClockHour":true'
expect_record full ObjectManager '"interactiveStateDict":{"BedsideDrawer":true,'
expect_record full ObjectManager '"ClockCabinet":false,'

if "$compare" "$work/open.png" "$work/fresh.png" 2>/dev/null; then
    echo "the room looks the same before and after the drawer was opened"; exit 1
fi
"$compare" "$work/back.png" "$work/open.png" || { echo "coming back: the room changed"; exit 1; }
"$compare" "$work/continued.png" "$work/open.png" || { echo "after continue: the room changed"; exit 1; }
echo "ok"
