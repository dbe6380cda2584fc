#!/usr/bin/env bash
# The real binary against a hostile start: a missing assets folder, an unknown
# last option, a folder as the replay, a FIFO as the save. Each ends at once
# with a message that names the real cause; none hangs.
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"

fail() { echo "$1"; [ -f "$work/log" ] && cat "$work/log"; exit 1; }

expect() {  # expect STATUS TEXT ARGS...: exit status and a line of the log
    local status="$1" text="$2"
    shift 2
    local got=0
    timeout 60 "$game" "$@" 2>"$work/log" || got=$?
    [ "$got" = "$status" ] || fail "$*: exit status $got, expected $status"
    grep -qF -- "$text" "$work/log" || fail "$*: the log does not say \"$text\""
}

expect 1 "assets folder /nonexistent not found" --assets /nonexistent --exit-after 1
expect 2 "unknown option --bogus" --assets "$assets" --bogus
expect 2 "--scene needs a value" --assets "$assets" --scene
mkdir "$work/replay-folder"
expect 2 "cannot read replay $work/replay-folder: is a folder" --assets "$assets" \
    --replay "$work/replay-folder" --exit-after 1

# A FIFO named data.sav: 继续 sets it aside instead of waiting on it.
mkdir -p "$work/data/SAVE"
mkfifo "$work/data/SAVE/data.sav"
printf '30 down 960 495\n31 up 960 495\n' >"$work/continue.replay"
expect 0 "is damaged" --assets "$assets" --data-dir "$work/data" --fixed-step 0.0166667 \
    --replay "$work/continue.replay" --exit-after 60
[ -p "$work/data/SAVE/data.sav.damaged" ] || fail "the FIFO was not set aside"

# A menu scene that cannot load: a message and status 1, not an endless black screen.
mkdir -p "$work/broken-assets/scenes"
for entry in "$assets"/*; do
    [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$work/broken-assets/"
done
for scene in "$assets"/scenes/*; do ln -s "$scene" "$work/broken-assets/scenes/"; done
rm "$work/broken-assets/scenes/Menu.scene.json"
echo '{ "objects": [ ' >"$work/broken-assets/scenes/Menu.scene.json"
expect 1 'The menu scene "Menu" cannot be loaded' --assets "$work/broken-assets" \
    --data-dir "$work/menu-data" --fixed-step 0.0166667 --exit-after 600

# A screenshot of a frame after the run ends is a failure that says so.
expect 1 "screenshot $work/late.png was not taken: the run ended at frame 5, before frame 10" \
    --assets "$assets" --data-dir "$work/late-data" --fixed-step 0.0166667 --exit-after 5 \
    --screenshot "10:$work/late.png"
[ ! -e "$work/late.png" ] || fail "a late screenshot was written"
