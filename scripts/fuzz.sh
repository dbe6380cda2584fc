#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang 14) and runs each for the
# given time: ./scripts/fuzz.sh SECONDS [TARGET...] (default: every target in
# fuzz/targets.txt). Each starts from its committed corpus and its real seed
# files, with the JSON dictionary; new inputs go to build-fuzz/corpus/NAME,
# findings to build-fuzz/findings/NAME. Copy a finding (minimised) into
# fuzz/corpus/NAME once its fault is mended: every test run then replays it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:?usage: fuzz.sh SECONDS [TARGET...]}"
shift
bash "$root/scripts/setup.sh"
need=()
for p in clang-14 libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_JOBS:-8}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(grep -E '^[a-z]' fuzz/targets.txt | cut -d' ' -f1)
fi
status=0
for name in "${targets[@]}"; do
    line="$(grep -E "^$name " fuzz/targets.txt)" || { echo "unknown target $name"; exit 2; }
    read -r -a fields <<<"$line"
    seeds=("fuzz/corpus/$name")
    for seed in "${fields[@]:3}"; do seeds+=("$seed"); done
    work="build-fuzz/corpus/$name"
    findings="build-fuzz/findings/$name"
    mkdir -p "$work" "$findings"
    echo "== $name for ${seconds}s"
    started=$(date +%s)
    if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "build-fuzz/fuzz_$name" -max_total_time="$seconds" -dict=fuzz/json.dict \
        -max_len=65536 -rss_limit_mb=4096 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" "${seeds[@]}" 2>"build-fuzz/$name.log"; then
        status=1
        echo "$name: FOUND a fault, see build-fuzz/$name.log and $findings/"
    fi
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "build-fuzz/$name.log" || true
    echo "$name: ran $(($(date +%s) - started))s, corpus $(ls "$work" | wc -l) inputs"
done
exit $status
