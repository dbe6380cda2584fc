#!/usr/bin/env bash
# The game side by side with a floor program, on SDL's dummy drivers and the
# software renderer, one row per measured cost:
#
#   bench/rooms/run.sh [BUILD_DIR] [ASSETS_DIR]   (default: build/, the source tree's assets/)
#
# Floors: bench/rooms/floor.c, bare SDL2 showing one full-screen 1280x720 picture
# (the game's own menu) and presenting it: `floor` reads it as a BMP with SDL
# alone; `png floor` is linked with SDL2, SDL2_image and SDL2_ttf, starts them
# and decodes it from a PNG, the floor the ratios are taken against; `floor+libs`
# is the BMP floor loading every shared library the game links. Game: the real
# executable for start-up and idle, and bench/rooms/RoomBench.cpp (the real menu
# and rooms driven frame by frame, and the whole walkthrough replay) for scene
# changes, fades, saves, memory and the picture cache on disk. Instruction
# counts come from callgrind, which repeats exactly; wall times are
# min/median/max of runs alternating the floors and the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
assets="$(cd "${2:-$root/assets}" && pwd)"
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
for tool in valgrind python3; do
    command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
for exe in threerooms threerooms_rooms threerooms_floor; do
    [ -x "$build/$exe" ] || cmake --build "$build" --target "$exe"
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
game="$build/threerooms"
rooms="$build/threerooms_rooms"
floor="$build/threerooms_floor"

# The floor with the game's libraries: the same source linked against them all.
# shellcheck disable=SC2046
cc -O2 -o "$work/floor_libs" "$root/bench/rooms/floor.c" -Wl,--no-as-needed \
    $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf SDL2_mixer theoradec ogg)
# shellcheck disable=SC2046
cc -O2 -DFLOOR_PNG -o "$work/floor_png" "$root/bench/rooms/floor.c" \
    $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf)
"$rooms" "$assets" "$work/picture-data" picture "$work/menu.bmp"
"$rooms" "$assets" "$work/picture-data" picture "$work/menu.png"

instructions() {  # instructions FILE: the Ir total of a callgrind output
    awk '/^(summary|totals):/ {print $2; exit}' "$1"
}
until_first_present() {  # until_first_present COMMAND...: instructions from exec to the first present
    rm -f "$work"/cg.*
    valgrind --tool=callgrind --dump-before=SDL_RenderPresent --callgrind-out-file="$work/cg.%p" \
        "$@" >/dev/null 2>&1
    instructions "$(ls "$work"/cg.*.1)"
}
collected() {  # collected COMMAND...: instructions between the program's collect toggles
    rm -f "$work"/cg.*
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/cg.%p" \
        "$@" >/dev/null 2>&1
    instructions "$(ls "$work"/cg.* | head -1)"
}
game_menu() {  # game_menu DATA_DIR [extra options]
    local data="$1"
    shift
    echo "$game --assets $assets --data-dir $data --fixed-step 0.0166667 $*"
}

echo "== instructions from exec to the first presented menu frame (callgrind)"
floor_ir=$(until_first_present "$floor" "$work/menu.bmp" 1)
png_ir=$(until_first_present "$work/floor_png" "$work/menu.png" 1)
libs_ir=$(until_first_present "$work/floor_libs" "$work/menu.bmp" 1)
rm -rf "$work/start"
# shellcheck disable=SC2046
first_ir=$(until_first_present $(game_menu "$work/start" --exit-after 1))
# A run long enough for the workers to finish the menu's pictures and keep them.
# shellcheck disable=SC2046
$(game_menu "$work/start" --exit-after 60) >/dev/null 2>&1
# shellcheck disable=SC2046
again_ir=$(until_first_present $(game_menu "$work/start" --exit-after 1))
echo "floor $floor_ir  png-floor $png_ir  floor+libs $libs_ir  game-first-run $first_ir  game-prepared $again_ir"

echo "== one fade frame (callgrind: the floor's second frame, one game frame mid-fade in the bedroom)"
fade_floor=$(collected "$floor" "$work/menu.bmp" 3)
fade_png=$(collected "$work/floor_png" "$work/menu.png" 3)
fade_game=$(collected "$rooms" "$assets" "$work/fade" fade)
echo "floor $fade_floor  png-floor $fade_png  game $fade_game"

echo "== one save against the bare write protocol (callgrind, 10 of each)"
save_game=$(collected "$rooms" "$assets" "$work/save-cg" save 10 game)
save_bare=$(collected "$rooms" "$assets" "$work/save-cg" save 10 bare)
echo "game $save_game  bare $save_bare"

python3 - "$work" "$floor" "$work/floor_libs" "$rooms" "$assets" "$game" \
    "$floor_ir" "$libs_ir" "$first_ir" "$again_ir" "$fade_floor" "$fade_game" \
    "$save_game" "$save_bare" "$work/floor_png" "$png_ir" "$fade_png" \
    "$root/tests/data/e2e/walkthrough.replay" <<'PY'
import os, resource, shutil, statistics, subprocess, sys, time
(work, floor, floor_libs, rooms, assets, game,
 floor_ir, libs_ir, first_ir, again_ir, fade_floor, fade_game, save_game, save_bare,
 floor_png, png_ir, fade_png, walkthrough) = sys.argv[1:]
floor_ir, libs_ir, first_ir, again_ir, png_ir = map(int, (floor_ir, libs_ir, first_ir, again_ir, png_ir))
fade_floor, fade_game, save_game, save_bare = map(int, (fade_floor, fade_game, save_game, save_bare))
fade_png = int(fade_png)
picture = work + "/menu.bmp"
png = work + "/menu.png"
data = work + "/wall"

def spread(values, unit="ms", scale=1000):
    v = sorted(values)
    return f"{v[0] * scale:.1f}/{statistics.median(v) * scale:.1f}/{v[-1] * scale:.1f} {unit}"

def first_frame(command):
    """Seconds from launch until the program says its first frame is shown."""
    start = time.perf_counter()
    p = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    seen = None
    for line in p.stderr:
        if seen is None and "first frame shown" in line:
            seen = time.perf_counter() - start
    p.wait()
    if seen is None:
        sys.exit("no 'first frame shown' from " + " ".join(command))
    return seen

game_cmd = [game, "--assets", assets, "--data-dir", data, "--fixed-step", "0.0166667", "--exit-after", "1"]
# Prepares what the game keeps across runs (a second of frames: the pictures made on the workers).
subprocess.run(game_cmd[:-1] + ["60"], stderr=subprocess.DEVNULL)
walls = {"floor": [], "png floor": [], "floor+libs": [], "game": []}
for _ in range(20):  # alternating, so a busy moment of the machine hits all alike
    walls["floor"].append(first_frame([floor, picture, "1"]))
    walls["png floor"].append(first_frame([floor_png, png, "1"]))
    walls["floor+libs"].append(first_frame([floor_libs, picture, "1"]))
    walls["game"].append(first_frame(game_cmd))

def lines(command):
    out = subprocess.run(command, stdout=subprocess.PIPE, text=True, check=True).stdout
    return [l.split() for l in out.splitlines()]

# The first run draws every SVG; the later ones find the rasters it kept.
swaps_first = {name: [float(v)] for name, v in lines([rooms, assets, work + "/swap", "swap"])}
swaps = {}
for i in range(5):
    for name, value in lines([rooms, assets, work + "/swap", "swap"]):
        swaps.setdefault(name, []).append(float(value))

save_wall = {}
for words in lines([rooms, assets, work + "/save-wall", "save", "50"]):
    if words[0].endswith("_ms"):
        save_wall[words[0]] = f"{float(words[2]):.2f}/{float(words[4]):.2f}/{float(words[6]):.2f} ms"

def max_rss(command):
    """Peak resident kB of a child, from its rusage."""
    pid = os.fork()
    if pid == 0:
        fd = os.open(os.devnull, os.O_WRONLY)
        os.dup2(fd, 1)
        os.dup2(fd, 2)
        os.execv(command[0], command)
    _, _, usage = os.wait4(pid, 0)
    return usage.ru_maxrss

floor_rss = max_rss([floor, picture, "1"])
png_rss = max_rss([floor_png, png, "1"])

def walk(data, size="1280x720"):
    """The walkthrough: (from, to, heaviest ms, frames, resident kB after) of each scene change, and peak kB."""
    changes, peak = [], 0
    for words in lines([rooms, assets, data, "walk", walkthrough, size]):
        if words[0] == "change":
            changes.append((words[1], words[2], float(words[3]), int(words[4]), int(words[5])))
        elif words[0] == "walk_peak_kb":
            peak = int(words[1])
    return changes, peak

def folder_bytes(path):
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(path) for f in fs)

def with_cache_of(source, data):
    """A new data folder holding only the picture cache of `source`: no save, so 新游戏 asks nothing."""
    shutil.copytree(source + "/cache", data + "/cache")
    return data

walk_first, walk_first_peak = walk(work + "/walk")      # an empty data folder: every SVG drawn
walk_again, walk_again_peak = walk(with_cache_of(work + "/walk", work + "/walk2"))  # prepared
cache_720 = folder_bytes(work + "/walk2/cache")
walk(with_cache_of(work + "/walk2", work + "/walk3"), "1920x1080")  # another window size
cache_both = folder_bytes(work + "/walk3/cache")
libs_rss = max_rss([floor_libs, picture, "1"])

def idle(seconds=5):
    """CPU share and main-thread wake-ups per second of the real-time game in the menu, music off."""
    os.makedirs(work + "/idle/SAVE", exist_ok=True)
    with open(work + "/idle/SAVE/settings.json", "w") as f:
        f.write('{"musicVolume": 0, "effectsVolume": 1, "textSpeed": "normal", "showTappable": false}')
    cmd = [game, "--assets", assets, "--data-dir", work + "/idle"]
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.5)  # past start-up
    def sample():
        with open(f"/proc/{p.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        with open(f"/proc/{p.pid}/task/{p.pid}/status") as f:
            switches = sum(int(l.split()[1]) for l in f if "ctxt_switches" in l)
        with open(f"/proc/{p.pid}/task/{p.pid}/stat") as f:
            t = f.read().rsplit(")", 1)[1].split()
        main = (int(t[11]) + int(t[12])) / os.sysconf("SC_CLK_TCK")
        return time.perf_counter(), cpu, main, switches
    a = sample()
    time.sleep(seconds)
    b = sample()
    p.terminate()
    p.wait()
    span = b[0] - a[0]
    return (b[1] - a[1]) / span * 100, (b[2] - a[2]) / span * 100, (b[3] - a[3]) / span

idle_all, idle_main, wakeups = idle()

print("\n== scene changes of the walkthrough at 1280x720 (ms of CPU on the main thread)")
def heaviest(changes):
    worst = max(changes, key=lambda c: c[2])
    over = sum(1 for c in changes if c[2] > 1000 / 60)
    return over, worst
for name, changes in (("first run", walk_first), ("prepared", walk_again)):
    print(f"{name}: " + "  ".join(f"{f}->{t} {ms:.1f}" for f, t, ms, _, _ in
                                   sorted(changes, key=lambda c: -c[2])[:6]))
    print(f"  resident after each change: {min(c[4] for c in changes)/1024:.0f}..{max(c[4] for c in changes)/1024:.0f} MiB")

print("\n== the table (ratios are game / png floor; the BMP floor in brackets)")
print(f"{'row':52} {'floor: png [bmp]':>24} {'game':>30} {'ratio':>16} {'goal':>14}")
def row(what, f, g, ratio, goal=""):
    print(f"{what:52} {f:>24} {g:>30} {ratio:>16} {goal:>14}")
row("start-up to the first menu frame, cache prepared", f"{png_ir/1e6:.1f} M [{floor_ir/1e6:.1f} M]",
    f"{again_ir/1e6:.1f} M Ir", f"{again_ir/png_ir:.2f}x [{again_ir/floor_ir:.2f}x]", "<= 1.0x")
row("start-up, first run (empty data folder)", "", f"{first_ir/1e6:.1f} M Ir",
    f"{first_ir/png_ir:.2f}x [{first_ir/floor_ir:.2f}x]", "<= 1.3x")
for name, changes in (("first run", walk_first), ("cache prepared", walk_again)):
    over, worst = heaviest(changes)
    row(f"heaviest scene-change frame, walkthrough, {name}", "",
        f"{over} of {len(changes)} over; {worst[2]:.1f} ms", f"{worst[0]}->{worst[1]}", "none > 16.7 ms")
row("a fade frame in the real game (bedroom, mid-fade)", f"{fade_png/1e6:.2f} M [{fade_floor/1e6:.2f} M]",
    f"{fade_game/1e6:.2f} M Ir", f"{fade_game/fade_png:.2f}x [{fade_game/fade_floor:.2f}x]", "<= 2x")
# Revisits, as the player makes them: resident memory after the walkthrough's
# first and last entry into each room it enters more than once.
visits = {}
for _, to, _, _, kb in walk_first:
    visits.setdefault(to, []).append(kb)
again = {room: kbs for room, kbs in visits.items() if len(kbs) > 1}
growth = max(kbs[-1] - kbs[0] for kbs in again.values())
row("peak memory over the whole walkthrough", f"{png_rss/1024:.1f} MiB [{floor_rss/1024:.1f}]",
    f"{walk_first_peak/1024:.1f} MiB (prepared {walk_again_peak/1024:.1f})",
    f"{walk_first_peak/png_rss:.2f}x [{walk_first_peak/floor_rss:.2f}x]", "<= 1.5x")
row("  resident after first / last entry, Bedroom Flower_main Lab_Main", "",
    " ".join(f"{again[r][0]/1024:.0f}/{again[r][-1]/1024:.0f}" for r in ("Bedroom", "Flower_main", "Lab_Main")) + " MiB",
    f"{growth:+d} kB most", "flat")
row("picture cache on disk after one walkthrough", "", f"{cache_720/2**20:.1f} MiB at 1280x720", "", "<= 20 MiB")
row("  ... and one more at 1920x1080", "", f"{cache_both/2**20:.1f} MiB in all", "", "<= 20 MiB")
row("browser: cache kept in IndexedDB", "", "not measured here", "", "none/bounded")
row("CPU in a still screen (menu, music off)", "", f"{idle_all:.2f}% (main {idle_main:.2f}%)",
    f"{wakeups:.1f} wake/s", "<= 0.3%, <= 1/s")

print("\n== more figures")
row("wall time to first menu frame (min/med/max)", spread(walls["png floor"]), spread(walls["game"]),
    f"{statistics.median(walls['game'])/statistics.median(walls['png floor']):.2f}x")
row("  bmp floor / floor+libs wall time", spread(walls["floor"]), spread(walls["floor+libs"]), "")
row("scene swap Bedroom->Flower_main: frames", "-", f"{statistics.median(swaps['swap_frames']):.0f}", "")
row("  first run: heaviest frame / swap CPU", "-",
    f"{swaps_first['heaviest_frame_ms'][0]:.1f} / {swaps_first['swap_cpu_ms'][0]:.1f} ms", "")
row("  swap CPU (save, unload, load, first draw)", "-",
    spread([v / 1000 for v in swaps["swap_cpu_ms"]]), "")
row("  heaviest frame of the transition", "-", spread([v / 1000 for v in swaps["heaviest_frame_ms"]]), "")
row("one save, instructions", f"{save_bare/10/1e3:.1f} k", f"{save_game/10/1e3:.1f} k",
    f"{save_game/save_bare:.2f}x")
row("  wall time (min/med/max)", save_wall.get("save_bare_ms", "-"), save_wall.get("save_game_ms", "-"), "")
bedroom = visits["Bedroom"][0]
row("resident in the Bedroom, first entry", f"{png_rss/1024:.1f} MiB", f"{bedroom/1024:.1f} MiB",
    f"{bedroom/png_rss:.2f}x")
PY
