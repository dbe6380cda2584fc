#!/usr/bin/env bash
# The whole game by taps alone, from 新游戏 to the closing video and back to
# the menu (tests/data/e2e/walkthrough.replay). At the end of chapters one and
# two it goes to the menu: the save there names the room, holds no item and
# the games passed so far, and 继续 brings the same room back, pixel for pixel.
# Every item of the catalogue is picked up once and used once on the way. A
# game stopped during the last memory begins it again after 继续. The same
# replay walks the game in a phone's 20:9 window and a 21:9 one too. The whole
# run's sound, mixed in step with the game's clock, never reaches full scale
# and is never silent: music plays from the menu to the end.
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"
compare="${IMAGE_COMPARE:-$(dirname "$game")/image_compare}"
meter="${SOUND_METER:-$(dirname "$game")/sound_meter}"
replay="$data/walkthrough.replay"

play() {  # play NAME MARK [options...]: the replay from 新游戏 up to MARK, its own save folder
    local name="$1" mark="$2"
    shift 2
    "$game" --assets "$assets" --fixed-step 0.0166667 --window 960x540 --exit-after "$mark" \
        --replay "$replay" --data-dir "$work/$name" "$@" 2>"$work/$name.log" ||
        fail "$name: the game failed" "$work/$name.log"
}
record() {  # record NAME MANAGER: that manager's record in the save, on one line without spaces
    sed -n "/^  \"$2\": {/,/^  }/p" "$work/$1/SAVE/data.sav" | tr -d ' \n'
}
expect_record() {  # expect_record NAME MANAGER TEXT...: the record holds each TEXT
    local name="$1" manager="$2" got
    shift 2
    got="$(record "$name" "$manager")"
    for want in "$@"; do
        [[ "$got" == *"$want"* ]] || fail "$name: $manager should hold $want, it is: $got"
    done
}

# The whole way, with pictures at the ends of the chapters.
shots=()
for mark in ch0 ch1 ch1-continued ch2 ch2-continued ch3 end; do
    shots+=(--screenshot "$mark:$work/$mark.png")
done
play full end "${shots[@]}" --mix-to "$work/mix.wav"
log="$work/full.log"

# The mix: as long as the game ran, no sample at full scale, no quiet second.
measured="$("$meter" "$work/mix.wav")" || fail "the mix cannot be read" "$log"
field() { sed -n "s/.*\"$1\": \([-0-9.]*\).*/\1/p" <<<"$measured"; }
frames="$(grep -o 'mark end in frame [0-9]*' "$log" | grep -o '[0-9]*$')"
awk -v s="$(field seconds)" -v f="$frames" 'BEGIN { d = s - f * 0.0166667; exit !(d > -0.1 && d < 0.1) }' ||
    fail "the mix lasts $(field seconds) s, the game $frames frames" "$log"
[ "$(field full_scale)" = 0 ] || fail "the mix reaches full scale $(field full_scale) times: $measured"
awk -v q="$(field longest_quiet_s)" 'BEGIN { exit !(q < 1.0) }' ||
    fail "the mix falls silent for $(field longest_quiet_s) s: $measured"
for scene in Opening Bedroom Bedroom_Clock Flower_mainCopy Flower_main Flower_Bookshelf \
    Flower_Color Flower_PhotoTalk Lab_MainTalk Lab_Main Lab_Glass Lab_Snake Lab_Suit \
    Lab_SuitHideMemory Lab_Box Lab_CG2 Lab_CG3 Menu; do
    grep -q "Entered scene \"$scene\"" "$log" || fail "the walk never entered $scene" "$log"
done
expect_whole_walk "$log"
# Other aspects (the UI anchored to the window's edges, the margins shown): the
# same taps reach the same objects and the walk ends in the menu as well.
for window in 960x432 2520x1080; do
    play "full-$window" end --window "$window"
    for line in "增加物品:27" "使用物品:27" "视频播放完毕:2"; do
        [ "$(count "${line%%:*}" "$work/full-$window.log")" = "${line##*:}" ] ||
            fail "$window: expected \"${line%%:*}\" ${line##*:} times" "$work/full-$window.log"
    done
    [ "$(tail -n 3 "$work/full-$window.log" | grep -c 'Entered scene "Menu"')" = 1 ] ||
        fail "$window: the walk does not end in the menu" "$work/full-$window.log"
done

# The closing video's save: 继续 from it stays in the menu (a finished story).
expect_record full TransitionManager '"currentScene":"Lab_CG3"'

# Each chapter's end: back in the same room after 继续.
for chapter in ch1 ch2; do
    "$compare" "$work/$chapter-continued.png" "$work/$chapter.png" ||
        fail "$chapter: after 继续 the room is not as it was left"
done
if "$compare" "$work/ch3.png" "$work/end.png" 2>/dev/null; then
    fail "the closing video looks like the menu"
fi

# The saves that 继续 read: the room, an empty hand and the passed games.
play ch1 ch1-menu
expect_record ch1 TransitionManager '"currentScene":"Flower_main"'
expect_record ch1 InventoryManager '"itemList":[]'
expect_record ch1 GameManager '"Bedroom_Clock":true'
expect_record ch1 ObjectManager '"ClockMinSlot":true' '"ClockHourSlot":true' '"Rabbit":true'
play ch2 ch2-menu
expect_record ch2 TransitionManager '"currentScene":"Lab_Main"'
expect_record ch2 InventoryManager '"itemList":[]'
expect_record ch2 GameManager '"Bedroom_Clock":true' '"Flower_Bookshelf":true' \
    '"Flower_Color":true' '"Flower_PhotoTalk":true'
expect_record ch2 ObjectManager '"PhotoDevelop":true' '"DoorSocketScorpio":true' \
    '"Redflower":false' '"tianxie":false'

# Stopped during the last memory (the solution drunk, the chair done): 继续
# begins the memory again, so the story can still be finished.
play stopped last-memory
"$game" --assets "$assets" --fixed-step 0.0166667 --window 960x540 --exit-after talking \
    --replay "$data/continue_last_memory.replay" --data-dir "$work/stopped" 2>"$work/again.log" ||
    fail "继续 after a stop during the last memory: the memory did not begin again" "$work/again.log"
echo "ok"
