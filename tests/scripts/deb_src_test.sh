#!/usr/bin/env bash
# scripts/deb_src.py turns the archives of either apt format into source lines:
# a machine with only a classic sources.list, one with only .sources files, and
# one with both each get what `apt-get source` needs, each archive once.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/../../scripts/deb_src.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
check() {  # check NAME WANT_LIST WANT_SOURCES FILE...
    local name="$1" list="$2" sources="$3"
    shift 3
    rm -f "$work/out.list" "$work/out.sources"
    python3 "$script" "$work/out" "$@"
    for kind in list sources; do
        local want="${list}"
        [ "$kind" = sources ] && want="${sources}"
        if [ -z "$want" ]; then
            [ ! -e "$work/out.$kind" ] || { echo "$name: wrote an out.$kind"; fail=1; }
        elif ! diff -u "$here/apt/$want" "$work/out.$kind"; then
            echo "$name: out.$kind differs"
            fail=1
        fi
    done
}
check classic expected.list "" "$here/apt/sources.list"
check newer "" expected.sources "$here/apt/debian.sources"
# An archive in both formats gets its source lines once, in the newer one.
check both expected-both.list expected.sources "$here/apt/sources.list" "$here/apt/debian.sources" \
    "$work/absent.list"
# No archive at all is an error, not an empty success.
if python3 "$script" "$work/out" "$work/absent.list" 2>/dev/null; then
    echo "no archives: passed"
    fail=1
fi
exit "$fail"
