#!/usr/bin/env bash
# Start-up, memory and per-frame CPU of the game against a minimal SDL2 program,
# all on SDL's dummy drivers, side by side in one run.
#
#   bench/startup/run.sh [BUILD_DIR]     (default: build/; the game is built there if missing)
#
# Three programs: `minimal` (bench/startup/minimal_sdl.c: a window, one frame,
# exit), `services` (bench/startup/sdl_services.c: the same SDL libraries and
# services the game opens, no game code: the floor under the game) and `game`
# (the demo scene, one frame). Prints
#   - whole runs, start to exit (hyperfine), and their ratios to minimal;
#   - start-up to first frame: from launch until the program reports its first
#     presented frame on stderr (median of 20), and the ratios (target <= 1.3);
#   - peak memory, max RSS from /usr/bin/time -v, and the ratios (target <= 2);
#   - CPU time per frame of the demo over 600 fixed-step frames (target < 5% of 16.7 ms).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy

if [ ! -x "$build/threerooms" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target threerooms
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/minimal" "$root/bench/startup/minimal_sdl.c" $(pkg-config --cflags --libs sdl2)
cc -O2 -o "$work/services" "$root/bench/startup/sdl_services.c" \
    $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf SDL2_mixer)

game="$build/threerooms --assets $root/assets --data-dir $work/data --scene Demo --fixed-step 0.0166667"
frames=600

echo "== whole runs, start to exit (hyperfine)"
hyperfine -N --warmup 3 --runs 30 --style basic --export-json "$work/runs.json" \
    -n minimal "$work/minimal" -n services "$work/services" -n game "$game --exit-after 1"

peak_kb() {  # peak_kb COMMAND...: max RSS in kB
    /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}'
}
cpu_seconds() {  # cpu_seconds COMMAND...: user + sys seconds
    /usr/bin/time -f "%U %S" -o "$work/cpu" "$@" >/dev/null 2>&1
    awk '{print $1 + $2}' "$work/cpu"
}
peaks="$(peak_kb "$work/minimal") $(peak_kb "$work/services") $(peak_kb $game --exit-after 1)"
cpu="$(cpu_seconds $game --exit-after 1) $(cpu_seconds $game --exit-after $frames)"

python3 - "$work" "$frames" "$peaks" "$cpu" "$work/minimal" "$work/services" "$game --exit-after 1" <<'PY'
import json, statistics, subprocess, sys, time
work, frames = sys.argv[1], int(sys.argv[2])
peaks = [int(v) for v in sys.argv[3].split()]
startup_cpu, run_cpu = (float(v) for v in sys.argv[4].split())
commands = {"minimal": sys.argv[5], "services": sys.argv[6], "game": sys.argv[7]}
runs = {r["command"]: r["mean"] for r in json.load(open(work + "/runs.json"))["results"]}

def first_frame(command):
    """Seconds from launch until the program says its first frame is shown."""
    start = time.perf_counter()
    process = subprocess.Popen(command.split(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    seen = None
    for line in process.stderr:
        if seen is None and "first frame shown" in line:
            seen = time.perf_counter() - start
    process.wait()
    if seen is None:
        sys.exit(f"no 'first frame shown' line from: {command}")
    return seen

first = {}
for name, command in commands.items():
    first_frame(command)  # warm-up
    first[name] = statistics.median(first_frame(command) for _ in range(20))

def row(label, values, unit, scale, target):
    m = values[0]
    cells = "   ".join(f"{n} {v * scale:7.1f} {unit}" for n, v in zip(commands, values))
    ratios = f"game/minimal {values[2] / m:.2f}, game/services {values[2] / values[1]:.2f}, services/minimal {values[1] / m:.2f}"
    print(f"{label:12} {cells}\n{'':12} {ratios}  (target game/minimal {target})")

print("\n== figures")
row("whole run", [runs[n] for n in commands], "ms", 1000, "-")
row("first frame", [first[n] for n in commands], "ms", 1000, "<= 1.3")
row("peak RSS", peaks, "MB", 1 / 1024, "<= 2")
per_frame = run_cpu / frames
steady = max(run_cpu - startup_cpu, 0) / (frames - 1)
budget = 1 / 60
print(f"CPU/frame    {per_frame * 1000:.3f} ms over {frames} frames ({per_frame / budget * 100:.1f}% of 16.7 ms); "
      f"without start-up {steady * 1000:.3f} ms ({steady / budget * 100:.1f}%)  (target < 5%)")
PY
