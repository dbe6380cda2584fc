#!/usr/bin/env bash
# The demo's button, tapped by a replay, logs its line exactly once; without
# the tap it stays silent. A broken replay is refused, naming file and line.
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"

run() {  # run LOGFILE [extra options...]
    local log="$1"
    shift
    "$game" --assets "$assets" --scene Demo --fixed-step 0.0166667 --exit-after 40 \
        --data-dir "$work/data" "$@" 2>"$log"
}

run "$work/tap.log" --replay "$data/demo_tap.replay"
count="$(grep -c "演示按钮被点击" "$work/tap.log" || true)"
if [ "$count" != 1 ]; then
    echo "tap: expected the click line once, got $count:"; cat "$work/tap.log"; exit 1
fi

run "$work/none.log"
if grep -q "演示按钮被点击" "$work/none.log"; then
    echo "no tap: the click line appeared:"; cat "$work/none.log"; exit 1
fi

# Down on the button, up beside it: not a click.
printf '10 down 960 860\n11 up 300 300\n' >"$work/miss.replay"
run "$work/miss.log" --replay "$work/miss.replay"
if grep -q "演示按钮被点击" "$work/miss.log"; then
    echo "release off the button counted as a click:"; cat "$work/miss.log"; exit 1
fi

# Broken replays stop the game with exit status 2 and name file, line and problem:
# at parse time, before the first frame (unknown scenes), and while running.
while IFS='|' read -r text message; do
    printf '# fine\n10 down 960 860\n%b\n' "$text" >"$work/bad.replay"
    status=0
    run "$work/bad.log" --replay "$work/bad.replay" || status=$?
    if [ "$status" != 2 ]; then
        echo "\"$text\": expected exit status 2, got $status:"; cat "$work/bad.log"; exit 1
    fi
    if ! grep -qF "bad replay: $work/bad.replay:3: $message" "$work/bad.log"; then
        echo "\"$text\": expected \"$message\" at line 3, got:"; cat "$work/bad.log"; exit 1
    fi
done <<'EOF'
11 press 960 860|unknown line "press"
5 up 960 860|frame 5 comes before frame 10 of the line before
wait scene Nowhere|there is no scene "Nowhere"
tap Demo/Canvas/Nothing|tap Demo/Canvas/Nothing: no object "Canvas/Nothing" in the scene
tap Menu/MenuCanvas/NewGameButton|tap Menu/MenuCanvas/NewGameButton: the scene "Menu" is not loaded (loaded: Demo)
wait scene Menu limit 0.2|wait scene Menu: not reached within 0.2 s (the active scene is "Demo")
EOF

status=0
run "$work/mark.log" --replay "$data/demo_tap.replay" --screenshot nowhere:"$work/x.png" || status=$?
if [ "$status" != 2 ] || ! grep -q 'the replay has no mark "nowhere"' "$work/mark.log"; then
    echo "a screenshot at a missing mark: status $status"; cat "$work/mark.log"; exit 1
fi

# What --record writes replays to the same result.
run "$work/record.log" --replay "$data/demo_tap.replay" --record "$work/again.replay"
run "$work/again.log" --replay "$work/again.replay"
count="$(grep -c "演示按钮被点击" "$work/again.log" || true)"
if [ "$count" != 1 ]; then
    echo "recorded replay: expected the click line once, got $count:"; cat "$work/again.replay"; exit 1
fi
# Keys too: the first arrow shows the focus ring on the button, Enter taps it.
# --record writes the keys (not the pointer presses the ring made), and the
# recording plays to the same click.
printf 'wait idle\nkey Down\nkey Return\n' >"$work/keys.replay"
run "$work/keys.log" --replay "$work/keys.replay" --record "$work/keys-again.replay"
grep -q "^[0-9]* key Return down$" "$work/keys-again.replay" ||
    { echo "the recording has no key line:"; cat "$work/keys-again.replay"; exit 1; }
! grep -qE "^[0-9]+ (down|up|move) " "$work/keys-again.replay" ||
    { echo "the ring's presses were recorded:"; cat "$work/keys-again.replay"; exit 1; }
for log in keys keys-again; do
    [ "$log" = keys ] || run "$work/$log.log" --replay "$work/keys-again.replay"
    count="$(grep -c "演示按钮被点击" "$work/$log.log" || true)"
    [ "$count" = 1 ] || { echo "$log: expected the click line once, got $count"; cat "$work/$log.log"; exit 1; }
done
echo "ok"
