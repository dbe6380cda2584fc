#!/usr/bin/env bash
# Each puzzle close-up solved in the real game by its replay: 继续 into its
# room from a save standing there (with what the replay's "# seed:" line names
# done), the room's marker into the close-up, the taps, the way back. Then the
# save holds the passed game, the close-up looks different solved, and so does
# the room, whose marker shows the solved game. Screenshots stay in $CLOSEUP_SHOTS when it is set.
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"
compare="${IMAGE_COMPARE:-$(dirname "$game")/image_compare}"
shots="${CLOSEUP_SHOTS:-$work}"
mkdir -p "$shots"

# A save of a game that is standing in scene $2 (default $1), the objects
# of $3 (JSON members, default none) done, in the folder of $1.
source "$(dirname "$0")/seed_save.sh"
seed() { seed_save "$work/$1" "${2:-$1}" "${3:-}"; }

passed() {  # passed NAME: the GameManager record of the save holds "NAME": true
    local got
    got="$(sed -n '/^  "GameManager": {/,/^  }/p' "$work/$1/SAVE/data.sav" | tr -d ' \n')"
    [[ "$got" == *"\"miniGameStateDict\":{"*"\"$1\":true"* ]] ||
        { echo "$1: the save should hold the passed game, GameManager is: $got"; exit 1; }
}

for name in Bedroom_Clock Flower_Bookshelf Flower_Color Lab_Glass Lab_Snake Lab_Suit Lab_Box; do
    replay="$data/closeup_$name.replay"
    room="$(sed -n 's/^wait scene \([A-Za-z_]*\)$/\1/p' "$replay" | head -1)"
    done="$(sed -n 's/^# seed: \(".*\)$/\1/p' "$replay")"
    seed "$name" "$room" "$done"
    "$game" --assets "$assets" --fixed-step 0.0166667 --window 960x540 --exit-after room-after \
        --replay "$replay" --data-dir "$work/$name" \
        --screenshot room-fresh:"$shots/${name}_room_fresh.png" \
        --screenshot before:"$shots/${name}_before.png" --screenshot solved:"$shots/${name}_solved.png" \
        --screenshot room-after:"$shots/${name}_room_after.png" 2>"$work/$name.log" ||
        { cat "$work/$name.log"; exit 1; }
    grep -q -e "Correct!" -e "Lock Unlocked!" "$work/$name.log" ||
        { echo "$name: not solved"; cat "$work/$name.log"; exit 1; }
    passed "$name"
    if "$compare" "$shots/${name}_solved.png" "$shots/${name}_before.png" 2>/dev/null; then
        echo "$name: the close-up looks the same before and after solving"; exit 1
    fi
    # Back in the room the close-up's marker shows the solved game.
    if "$compare" "$shots/${name}_room_after.png" "$shots/${name}_room_fresh.png" 2>/dev/null; then
        echo "$name: $room looks the same after the close-up was solved"; exit 1
    fi
done
echo "ok"
