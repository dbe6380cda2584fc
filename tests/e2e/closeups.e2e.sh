#!/usr/bin/env bash
# Each puzzle close-up solved in the real game by its replay: the clock lock
# by 继续 into the bedroom and its wall clock, the others by 继续 from a save
# that names the close-up. After the way back the save holds the passed
# game; the bedroom's clock shows its solved state; the pictures before and
# after solving differ. Screenshots stay in $CLOSEUP_SHOTS when it is set.
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"
compare="${IMAGE_COMPARE:-$(dirname "$game")/image_compare}"
shots="${CLOSEUP_SHOTS:-$work}"
mkdir -p "$shots"

# A save of a game that is standing in scene $2 (default $1), the objects
# of $3 (JSON members, default none) done, in the folder of $1.
seed() {
    mkdir -p "$work/$1/SAVE"
    local empty='"gameWeek": 0, "currentScene": null, "currentIndex": 0, "miniGameStateDict": null,
      "itemAvailableDict": null, "interactiveStateDict": null, "itemList": null'
    cat >"$work/$1/SAVE/data.sav" <<JSON
{ "GameManager": { "gameWeek": 1, "currentScene": null, "currentIndex": 0, "miniGameStateDict": {},
      "itemAvailableDict": null, "interactiveStateDict": null, "itemList": null },
  "TransitionManager": { "gameWeek": 0, "currentScene": "${2:-$1}", "currentIndex": 0, "miniGameStateDict": null,
      "itemAvailableDict": null, "interactiveStateDict": null, "itemList": null },
  "InventoryManager": { "gameWeek": 0, "currentScene": null, "currentIndex": 0, "miniGameStateDict": null,
      "itemAvailableDict": null, "interactiveStateDict": null, "itemList": [] },
  "ObjectManager": { "gameWeek": 0, "currentScene": null, "currentIndex": 0, "miniGameStateDict": null,
      "itemAvailableDict": {}, "interactiveStateDict": {${3:-}}, "itemList": null } }
JSON
}

passed() {  # passed NAME: the GameManager record of the save holds "NAME": true
    local got
    got="$(sed -n '/^  "GameManager": {/,/^  }/p' "$work/$1/SAVE/data.sav" | tr -d ' \n')"
    [[ "$got" == *"\"miniGameStateDict\":{"*"\"$1\":true"* ]] ||
        { echo "$1: the save should hold the passed game, GameManager is: $got"; exit 1; }
}

for name in Bedroom_Clock Flower_Bookshelf Flower_Color Lab_Glass Lab_Snake Lab_Suit Lab_Box; do
    replay="$data/closeup_$name.replay"
    read -r before solved end < <(sed -n 's/^# frames: before \([0-9]*\) solved \([0-9]*\) end \([0-9]*\)$/\1 \2 \3/p' "$replay")
    extra=()
    if [ "$name" = Bedroom_Clock ]; then
        # In the bedroom with the drawer open: the guide is gone, the way out is free.
        seed "$name" Bedroom '"BedsideDrawer": true'
        extra=(--screenshot 140:"$shots/${name}_room_fresh.png")
    else
        seed "$name"
    fi
    "$game" --assets "$assets" --fixed-step 0.0166667 --window 960x540 --exit-after "$end" \
        --replay "$replay" --data-dir "$work/$name" "${extra[@]}" \
        --screenshot "$before:$shots/${name}_before.png" --screenshot "$solved:$shots/${name}_solved.png" \
        --screenshot "$end:$shots/${name}_room_after.png" 2>"$work/$name.log" ||
        { cat "$work/$name.log"; exit 1; }
    grep -q -e "Correct!" -e "Lock Unlocked!" "$work/$name.log" ||
        { echo "$name: not solved"; cat "$work/$name.log"; exit 1; }
    passed "$name"
    if "$compare" "$shots/${name}_solved.png" "$shots/${name}_before.png" 2>/dev/null; then
        echo "$name: the close-up looks the same before and after solving"; exit 1
    fi
done

# Back in the bedroom the wall clock's marker shows the solved lock.
if "$compare" "$shots/Bedroom_Clock_room_after.png" "$shots/Bedroom_Clock_room_fresh.png" 2>/dev/null; then
    echo "the bedroom looks the same after the clock lock was solved"; exit 1
fi
echo "ok"
