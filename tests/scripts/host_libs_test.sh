#!/usr/bin/env bash
# scripts/host-libs.sh on a machine where the source package cannot be had
# (apt-get fails): it says so in one line naming the cause, fails so the build
# takes the system's library, and leaves no stamp that would pass it off as built.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\necho "E: unable to find a source package" >&2\nexit 100\n' >"$work/bin/apt-get"
chmod +x "$work/bin/apt-get"
fail=0
if PATH="$work/bin:$PATH" bash "$here/../../scripts/host-libs.sh" "$work/libs" \
    >/dev/null 2>"$work/err"; then
    echo "no source package: passed"
    fail=1
fi
if [ "$(wc -l <"$work/err")" -ne 1 ] || ! grep -q "apt-get source libsdl2-mixer failed" "$work/err"; then
    echo "no source package: stderr is not the one line naming apt-get:"
    cat "$work/err"
    fail=1
fi
if [ -e "$work/libs/.built" ] || [ -e "$work/libs/lib/libSDL2_mixer.a" ] ||
    [ -e "$work/libs/lib/libtheoradec.a" ]; then
    echo "no source package: left a stamp or a library"
    fail=1
fi
exit "$fail"
