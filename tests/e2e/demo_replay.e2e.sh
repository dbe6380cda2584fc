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

printf '# fine\n10 down 960 860\n11 tap 960 860\n' >"$work/bad.replay"
if run "$work/bad.log" --replay "$work/bad.replay"; then
    echo "a replay with an unknown event was accepted"; exit 1
fi
if ! grep -q "bad.replay:3: unknown event \"tap\"" "$work/bad.log"; then
    echo "the error does not name file and line:"; cat "$work/bad.log"; exit 1
fi

# What --record writes replays to the same result.
run "$work/record.log" --replay "$data/demo_tap.replay" --record "$work/again.replay"
run "$work/again.log" --replay "$work/again.replay"
count="$(grep -c "演示按钮被点击" "$work/again.log" || true)"
if [ "$count" != 1 ]; then
    echo "recorded replay: expected the click line once, got $count:"; cat "$work/again.replay"; exit 1
fi
echo "ok"
