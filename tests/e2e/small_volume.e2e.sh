#!/usr/bin/env bash
# The save wins the disk: on a small data volume (a tmpfs mounted in a mount
# namespace of its own) the whole walkthrough at 1280x720 saves every time
# while the picture cache gets only what the save can spare; and on a volume
# left full, the next save takes the cache's room and succeeds.
# Skipped (status 77), saying so, where no mount namespace can be made.
# $1: the threerooms binary, $2: the assets folder.
source "$(dirname "$0")/lib.sh"
replay="$data/walkthrough.replay"
vol="$work/vol"
mkdir -p "$vol"
# A mount namespace of our own: through a user namespace (no privileges), or
# as root where user namespaces are off.
if unshare -rm true 2>/dev/null; then
    private=(unshare -rm)
elif unshare -m true 2>/dev/null; then
    private=(unshare -m)
else
    echo "skipped: this machine cannot mount a small volume (no mount namespace can be made)"
    exit 77
fi

# Everything below runs with the volume mounted; the mount ends with the namespace.
export game assets replay vol work
"${private[@]}" bash -euo pipefail -c '
fail() { echo "$1"; [ -f "${2:-}" ] && tail -30 "$2"; exit 1; }
play() {  # play DATA LOG OPTIONS...: the game at its default window size
    local dir="$1" log="$2"
    shift 2
    "$game" --assets "$assets" --fixed-step 0.0166667 --data-dir "$dir" "$@" 2>"$log" ||
        fail "the game failed" "$log"
}
cache_kb() { du -sk "$1/cache" 2>/dev/null | cut -f1 || echo 0; }
saved_scene() { sed -n "/\"TransitionManager\": {/,/}/s/.*\"currentScene\": \"\\([^\"]*\\)\".*/\\1/p" "$1/SAVE/data.sav"; }

mount -t tmpfs -o size=16m threerooms-small "$vol"
# About 6 MiB left: less than the cache of one walkthrough at this size.
dd if=/dev/zero of="$vol/other-apps" bs=1M count=10 status=none

# The whole story: every save succeeds, the cache takes what is left but the reserve.
play "$vol/a" "$work/a.log" --replay "$replay" --exit-after end
grep -q "replay: mark end" "$work/a.log" || fail "the walk did not reach its end" "$work/a.log"
! grep -q "Save failed" "$work/a.log" || fail "a save failed on the small volume" "$work/a.log"
[ "$(saved_scene "$vol/a")" = Lab_CG3 ] || fail "the last save is not the finished story" "$work/a.log"
free_kb=$(df -k --output=avail "$vol" | tail -1)
[ "$free_kb" -ge 1024 ] || fail "the cache left only ${free_kb} KiB for saves" "$work/a.log"
[ "$(cache_kb "$vol/a")" -gt 1024 ] || fail "the cache kept nothing at all" "$work/a.log"
echo "walkthrough: cache $(cache_kb "$vol/a") KiB, free $free_kb KiB"
rm -rf "$vol/a"

cat >"$vol/continue.replay" <<REPLAY
wait idle
tap Menu/MenuCanvas/ContinueButton
wait scene Flower_main
mark back
REPLAY

# To the end of chapter one, then the volume fills up (another app, say).
play "$vol/b" "$work/b.log" --replay "$replay" --exit-after ch1-menu
[ "$(saved_scene "$vol/b")" = Flower_main ] || fail "chapter one was not saved" "$work/b.log"
dd if=/dev/zero of="$vol/filler" bs=64k status=none 2>/dev/null || true
[ "$(df -k --output=avail "$vol" | tail -1)" -lt 64 ] || fail "the volume did not fill"
before=$(cache_kb "$vol/b")

# 继续: its save finds no room, the cache gives way, the save is written.
play "$vol/b" "$work/c.log" --replay "$vol/continue.replay" --exit-after back
grep -q "the picture cache gave" "$work/c.log" || fail "the cache was not freed for the save" "$work/c.log"
! grep -q "Save failed" "$work/c.log" || fail "the save failed on a full volume" "$work/c.log"
[ "$(saved_scene "$vol/b")" = Flower_main ] || fail "the save was lost" "$work/c.log"
echo "full volume: the cache gave ${before} KiB, now $(cache_kb "$vol/b") KiB"
'
echo "ok"
