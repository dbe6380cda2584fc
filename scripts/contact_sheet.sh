#!/usr/bin/env bash
# Renders every scene of the game, and each close-up solved, into one PNG grid
# for review:  scripts/contact_sheet.sh [OUT.png] [BUILD_DIR] [WINDOW]
# WINDOW is the game's window, 960x540 by default; 2520x1080 shows a wide
# phone (the art drawn past the frame at its sides), 960x432 a small one.
# Each scene is reached the way a player does, by 继续 from a save that names
# it; the close-ups are solved by their end-to-end replays. The order of the
# cells is printed, row by row.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/contact_sheet.png}"
build="${2:-$root/build}"
window="${3:-960x540}"
game="$build/threerooms"
sheet="$build/contact_sheet"
[ -x "$game" ] && [ -x "$sheet" ] || { echo "build first: $game, $sheet"; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

source "$root/tests/e2e/seed_save.sh"
seed() { seed_save "$@"; }  # seed DIR SCENE [DONE]

# 继续 by its path: the menu's layout follows the window's shape
printf 'wait idle\ntap Menu/MenuCanvas/ContinueButton\n' >"$work/continue.replay"
shots=()
names=()
run() {  # run LABEL EXIT_FRAME SHOT_FRAME [game options...]
    local label="$1" end="$2" frame="$3"
    shift 3
    "$game" --assets "$root/assets" --fixed-step 0.0166667 --window "$window" --exit-after "$end" \
        --screenshot "$frame:$work/$label.png" "$@" 2>"$work/$label.log" ||
        { echo "$label: the game failed"; cat "$work/$label.log"; exit 1; }
    shots+=("$work/$label.png")
    names+=("$label")
}

run Menu 20 20 --data-dir "$work/menu"
for scene in Opening Bedroom Bedroom_Clock Flower_mainCopy Flower_main Flower_Bookshelf \
    Flower_Color Flower_PhotoTalk Lab_MainTalk Lab_Main Lab_Glass Lab_Snake Lab_Suit Lab_Box \
    Lab_SuitHideMemory Lab_CG2; do
    seed "$work/$scene" "$scene"
    run "$scene" 150 150 --data-dir "$work/$scene" --replay "$work/continue.replay"
done
# 继续 from the closing video stays in the menu: the video is shown on its own.
run Lab_CG3 60 60 --data-dir "$work/Lab_CG3" --scene Lab_CG3
for name in Bedroom_Clock Flower_Bookshelf Flower_Color Lab_Glass Lab_Snake Lab_Suit Lab_Box; do
    replay="$root/tests/data/e2e/closeup_$name.replay"
    # Its replay starts in its room, with what its "# seed:" line names done.
    room="$(sed -n 's/^wait scene \([A-Za-z_]*\)$/\1/p' "$replay" | head -1)"
    seed "$work/solve_$name" "$room" "$(sed -n 's/^# seed: \(".*\)$/\1/p' "$replay")"
    run "${name}_solved" solved solved --data-dir "$work/solve_$name" --replay "$replay"
done

"$sheet" "$out" 5 384 "${shots[@]}"
echo "$out, row by row, 5 to a row:"
printf '  %s\n' "${names[@]}" | paste - - - - -
