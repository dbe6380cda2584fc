#!/usr/bin/env bash
# The real game from start-up through the menu, a new game, the opening, two rooms, back
# to the menu and continue, driven by a replay. The replay is deterministic
# (fixed frame time), so each check runs it afresh up to one step's mark and
# reads the save file there.
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"

fail() { echo "$1"; [ -f "$work/log" ] && cat "$work/log"; exit 1; }

run_until() {  # run_until MARK: a fresh save folder, the replay up to MARK
    rm -rf "$work/data"
    "$game" --assets "$assets" --fixed-step 0.0166667 --exit-after "$1" \
        --replay "$data/spine_flow.replay" --data-dir "$work/data" 2>"$work/log" ||
        fail "the game failed before mark $1"
    save="$work/data/SAVE/data.sav"
}

saved_scene() {  # the one currentScene that is not null: the TransitionManager's
    grep -o '"currentScene": "[^"]*"' "$save" | sed 's/.*: "\(.*\)"/\1/'
}

expect_scene() {  # expect_SCENE STEP SCENE
    [ -f "$save" ] || fail "$1: no save file"
    local scene
    scene="$(saved_scene)"
    [ "$scene" = "$2" ] || fail "$1: the save names \"$scene\", expected \"$2\""
}

# Start-up: the menu with its music, nothing saved.
run_until start
grep -q "Music/BGM/bgm_ChillPianoPiece" "$work/log" || fail "start-up: no menu music"
grep -q "播放背景音乐" "$work/log" || fail "start-up: the music did not start"
[ ! -e "$work/data/SAVE/data.sav" ] || fail "start-up: a save exists already"

# 新游戏, the opening and its talk: the transition out of the opening saved the
# new game, naming the scene it left.
run_until new-game
expect_scene "new game" Opening
grep -q '"gameWeek": 1,' "$save" || fail "new game: week 1 is not saved"
[ "$(tail -c 1 "$save")" = "}" ] || fail "new game: the save does not end with its closing brace"
grep -q '"GameManager": {' "$save" && grep -q '"TransitionManager": {' "$save" &&
    grep -q '"InventoryManager": {' "$save" && grep -q '"ObjectManager": {' "$save" ||
    fail "new game: a manager's record is missing"
[ ! -e "$work/data/SAVE/data.sav.tmp" ] || fail "new game: a temporary file was left behind"

# Into the wall clock's close-up: the save names the room that was left.
run_until closeup
expect_scene "close-up" Bedroom
music_starts="$(grep -c "播放背景音乐" "$work/log" || true)"

# 菜单 from the close-up: saved at once with the room the player was in,
# and the menu's music starts once more.
run_until menu
expect_scene "back to the menu" Bedroom_Clock
[ "$(grep -c "播放背景音乐" "$work/log")" = "$((music_starts + 1))" ] ||
    fail "back to the menu: the menu music did not start again"

# 继续: the save is read back and the close-up comes again, with its music.
run_until continue
expect_scene "continue" Bedroom_Clock
grep -q "Music/BGM/bgm_scene01bedroom" "$work/log" || fail "continue: no bedroom music"
! grep -q "damaged" "$work/log" || fail "continue: the save was taken for damaged"

# Out of the close-up to the bedroom and back to the menu: only possible if
# continue really put the player in the close-up.
run_until end
expect_scene "after continue" Bedroom
[ -f "$work/data/SAVE/data.sav.bak" ] || fail "after continue: no backup of the previous save"
! grep -qi "error\|failed" "$work/log" || fail "the log reports a problem"
echo "ok"
