# Helpers for building libraries from Debian's own source packages, shared by
# scripts/web-deps.sh (the browser's libraries) and scripts/host-libs.sh (the
# desktop's SDL2_mixer and libtheoradec). Sourced, not run. The caller sets:
#   here    the scripts folder (deb_src.py is there)
#   prefix  where the libraries and headers go
#   work    the folder the sources are unpacked and compiled in
#   jobs    how many compilers run at a time
#   cc, ar  the C compiler and the archiver

# The hash of the build steps in FILES, without the apt sources step, which
# changes nothing that is built: a stamp holding it says the build is current.
recipe() {  # FILES...
    sed '/^# >>> apt sources/,/^# <<< apt sources/d' "$@" | sha256sum | cut -d' ' -f1
}

# >>> apt sources
# Source packages need deb-src lines: the same archives the machine already
# uses. Written in the current folder, then copied into apt's; a step that
# fails returns at once (callers may run this where errexit does not apply).
deb_src_lines() {
    if grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    local sudo="" made
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    # Either format: the classic sources.list lines or the newer .sources blocks.
    python3 "$here/deb_src.py" deb-src /etc/apt/sources.list \
        $(ls /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null) || return 1
    for made in deb-src.list deb-src.sources; do
        if [ -f "$made" ]; then
            $sudo cp "$made" "/etc/apt/sources.list.d/threerooms-$made" || return 1
        fi
    done
    # Lines apt will not read are taken out again: the machine's apt stays as it was.
    if ! $sudo apt-get update -qq; then
        $sudo rm -f /etc/apt/sources.list.d/threerooms-deb-src.list \
            /etc/apt/sources.list.d/threerooms-deb-src.sources
        return 1
    fi
}
# <<< apt sources

src() {  # NAME: the unpacked source folder of the package NAME
    find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1
}
version() {  # NAME: the upstream version of the package NAME
    basename "$(src "$1")" | sed 's/^.*-\([0-9][0-9.]*\)[^-]*$/\1/'
}

# Compiles SOURCES with $cc and $cflags, $jobs at a time, into the static
# LIBRARY; a failure shows the compilers' messages.
compile_static() {  # LIBRARY SOURCES...
    local library="$1" objects="$work/objects/$(basename "$1" .a)" source
    shift
    mkdir -p "$objects" "$(dirname "$library")"
    for source in "$@"; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
        "$cc" "${cflags[@]}" -c "$source" -o "$objects/${source//\//_}.o" \
            >"$objects/${source//\//_}.log" 2>&1 || touch "$objects/failed" &
    done
    wait
    if [ -e "$objects/failed" ]; then
        cat "$objects"/*.log
        return 1
    fi
    rm -f "$library"
    "$ar" rcs "$library" "$objects"/*.o
}
