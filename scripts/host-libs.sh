#!/usr/bin/env bash
# Builds two of the desktop build's libraries from Debian's own source packages,
# as static libraries with only what the game uses:
# - SDL2_mixer with WAV and Ogg Vorbis: the system's shared one links every
#   format it knows, and with them a dozen further libraries (a MIDI
#   synthesiser and its chain) that the game would load at every start and
#   never use;
# - libtheoradec without its debugging overlay: the system's is linked against
#   cairo, which brings cairo, pixman, fontconfig and the X render libraries
#   into the game's memory for nothing.
# CMake runs this when it configures a desktop build (cmake/HostLibraries.cmake).
#
#   scripts/host-libs.sh [PREFIX]
#
# PREFIX defaults to ~/.cache/threerooms/host-libs (CMake's
# THREEROOMS_HOST_LIBS_DIR), outside the source tree so a fresh clone reuses
# it; a stamp there holds the hash of the build steps and the compiler, and
# when it matches nothing is done.
# When the libraries cannot be made (no deb-src line can be had, a source
# package cannot be fetched), this says why in one line on stderr and exits
# with 1: the build then links the system's shared ones.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
prefix="${1:-$HOME/.cache/threerooms/host-libs}"
stamp="$prefix/.built"
cc=gcc ar=ar
jobs="$(nproc)"
# shellcheck source=deb-build.sh
. "$here/deb-build.sh"
want="$(recipe "$here/host-libs.sh" "$here/deb-build.sh") $("$cc" --version | head -1)"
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
    echo "SDL2_mixer and libtheoradec were not built from Debian's source packages ($1; see $log)" >&2
    rm -rf "$work"
    exit 1
}
echo "== building SDL2_mixer and libtheoradec for the desktop build into $prefix"

# >>> apt sources
deb_src_lines >>"$log" 2>&1 || fail "no deb-src lines could be added to apt's sources"
# <<< apt sources
for package in libsdl2-mixer libtheora; do
    apt-get source -qq "$package" >>"$log" 2>&1 || fail "apt-get source $package failed"
done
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

# The decoder with its x86 code, as Debian builds it, but without cairo (the
# overlay that draws a decoder's inner state over the picture is left out).
cd "$(src libtheora)/lib"
deps="$(pkg-config --cflags ogg)" || fail "pkg-config finds no ogg"
read -ra deps <<<"$deps"
cflags=(-O2 -I../include "${deps[@]}")
decoder=(apiwrapper.c bitpack.c decapiwrapper.c decinfo.c decode.c dequant.c fragment.c
         huffdec.c idct.c info.c internal.c quant.c state.c)
if [ "$(uname -m)" = x86_64 ]; then
    cflags+=(-DOC_X86_ASM -DOC_X86_64_ASM)
    decoder+=(x86/mmxidct.c x86/mmxfrag.c x86/mmxstate.c x86/x86state.c)
fi
compile_static "$work/out/lib/libtheoradec.a" "${decoder[@]}" >>"$log" 2>&1 ||
    fail "libtheora's sources did not compile"
mkdir -p "$work/out/include/theora"
cp ../include/theora/*.h "$work/out/include/theora/"

# Only a finished library takes the place of the one before, at the last moment:
# another worktree's build may be linking that one.
cd /
rm -rf "$prefix"
mv "$work/out" "$prefix"
rm -rf "$work"
echo "$want" >"$stamp"
