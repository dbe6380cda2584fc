#!/usr/bin/env bash
# The real game: on a fresh install 继续 is off and a tap on it does nothing;
# a new game, the drawer opened and two things taken from it, the window
# closed; started again, 继续 brings both back in hand. The hand over the room shows the held
# item beside it (the picture stays in $QUIT_SHOTS when it is set).
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"
shots="${QUIT_SHOTS:-$work}"
mkdir -p "$shots"

fail() { echo "$1"; [ -f "$2" ] && cat "$2"; exit 1; }
play() {  # play LOG OPTIONS...
    local log="$1"
    shift
    "$game" --assets "$assets" --fixed-step 0.0166667 --window 960x540 "$@" 2>"$log" ||
        fail "the game failed" "$log"
}
count() { grep -c "$1" "$2" || true; }

# Fresh install: the tap on 继续 starts no music, no scene and writes no save.
play "$work/fresh.log" --exit-after 120 --replay "$data/continue_tap.replay" --data-dir "$work/fresh"
[ "$(count "播放背景音乐" "$work/fresh.log")" = 1 ] || fail "fresh: 继续 changed the music" "$work/fresh.log"
! grep -q 'Left scene "Menu"' "$work/fresh.log" || fail "fresh: 继续 left the menu" "$work/fresh.log"
[ ! -e "$work/fresh/SAVE/data.sav" ] || fail "fresh: a save appeared" "$work/fresh.log"

# The key, then the hour hand and the needle taken, then the window closes:
# the room is saved on the way out.
# The frame of the replay's last mark, from a first run, tells when to close.
play "$work/probe.log" --exit-after hand --replay "$data/quit_and_continue.replay" \
    --data-dir "$work/probe"
hand="$(sed -n 's/.*replay: mark hand in frame \([0-9]*\).*/\1/p' "$work/probe.log")"
[ -n "$hand" ] || fail "the replay did not reach its mark" "$work/probe.log"
play "$work/keys.log" --close-after "$((hand + 5))" --replay "$data/quit_and_continue.replay" \
    --data-dir "$work/game" --screenshot hand:"$shots/hand_with_item.png"
[ "$(count "增加物品" "$work/keys.log")" = 3 ] || fail "keys: not all three taken" "$work/keys.log"
grep -q 'Saving "Bedroom" before the app stops' "$work/keys.log" ||
    fail "closing: the room was not saved" "$work/keys.log"
! grep -q "ALSA lib" "$work/keys.log" || fail "the sound probe was not quiet" "$work/keys.log"

# Started again: 继续 goes to the bedroom with both held (the save that
# the way into the room writes holds the restored list).
play "$work/continue.log" --exit-after 150 --replay "$data/continue_tap.replay" --data-dir "$work/game"
grep -q 'Entered scene "Bedroom"' "$work/continue.log" || fail "continue: not in the bedroom" "$work/continue.log"
list="$(sed -n '/^  "InventoryManager": {/,/^  }/p' "$work/game/SAVE/data.sav" | tr -d ' \n')"
[[ "$list" == *'"itemList":[5,3]'* ]] || fail "continue: the hand and the needle are not held: $list" /dev/null
echo "ok"
