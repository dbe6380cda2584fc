#!/usr/bin/env bash
# Builds the desktop build's SDL2_mixer from Debian's own source package, as a
# static library with only what the game plays: WAV and Ogg Vorbis. The
# system's shared library links every format it knows, and with them a dozen
# further libraries (a MIDI synthesiser and its chain) that the game loads at
# every start and never uses. CMake runs this when it configures a desktop
# build (cmake/HostMixer.cmake).
#
#   scripts/host-mixer.sh [PREFIX]
#
# PREFIX defaults to ~/.cache/threerooms/host-mixer (CMake's
# THREEROOMS_HOST_MIXER_DIR), outside the source tree so a fresh clone reuses
# it; a stamp there holds the hash of the build steps and the compiler, and
# when it matches nothing is done.
# When the library cannot be made (no deb-src line can be had, the source
# package cannot be fetched), this says why in one line on stderr and exits
# with 1: the build then links the system's shared SDL2_mixer.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
prefix="${1:-$HOME/.cache/threerooms/host-mixer}"
stamp="$prefix/.built"
cc=gcc ar=ar
jobs="$(nproc)"
# shellcheck source=deb-build.sh
. "$here/deb-build.sh"
want="$(recipe "$here/host-mixer.sh" "$here/deb-build.sh") $("$cc" --version | head -1)"
built() { [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; }
if built; then
    exit 0
fi

# Two builds configured at once (two worktrees) build it once: the second waits.
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if built; then
    exit 0
fi
work="$prefix.work"
log="$prefix.log"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
: >"$log"
fail() {  # REASON: one line, and the full story in the log
    echo "SDL2_mixer was not built from Debian's source package ($1; see $log)" >&2
    rm -rf "$work"
    exit 1
}
echo "== building SDL2_mixer for the desktop build into $prefix"

# >>> apt sources
deb_src_lines >>"$log" 2>&1 || fail "no deb-src lines could be added to apt's sources"
# <<< apt sources
apt-get source -qq libsdl2-mixer >>"$log" 2>&1 || fail "apt-get source libsdl2-mixer failed"
cd "$(src libsdl2-mixer)"
# WAV, and Ogg Vorbis through libvorbisfile, as the system's library decodes
# it: the same 16-bit samples, which the game keeps its effects in (the
# built-in decoder gives floats). The other formats' files compile to nothing.
deps="$(pkg-config --cflags sdl2 vorbisfile)" || fail "pkg-config finds no SDL2 or vorbisfile"
read -ra deps <<<"$deps"
cflags=(-O2 -Iinclude -Isrc -Isrc/codecs "${deps[@]}" -DBUILD_SDL -DMUSIC_WAV -DMUSIC_OGG)
compile_static "$work/out/lib/libSDL2_mixer.a" src/*.c src/codecs/*.c >>"$log" 2>&1 ||
    fail "its sources did not compile"
mkdir -p "$work/out/include/SDL2"
cp include/SDL_mixer.h "$work/out/include/SDL2/"

# Only a finished library takes the place of the one before, at the last moment:
# another worktree's build may be linking that one.
cd /
rm -rf "$prefix"
mv "$work/out" "$prefix"
rm -rf "$work"
echo "$want" >"$stamp"
