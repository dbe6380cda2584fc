#!/usr/bin/env bash
# Builds the libraries the browser build links, as static WebAssembly libraries,
# from Debian's own source packages with Debian's emscripten. Nothing comes from
# anywhere else (emscripten's ports would download). Each library's sources are
# compiled with emcc straight into a static library: the packages' own configure
# steps, run under emscripten, took far longer than the compiling.
#
#   scripts/web-deps.sh [PREFIX]
#
# PREFIX defaults to $THREEROOMS_WEB_DEPS or ~/.cache/threerooms/web-deps, outside
# the source tree so a fresh clone reuses it. A finished build leaves a stamp
# holding the hash of the build steps (this script's and deb-build.sh's helpers,
# all but the apt sources step); when the stamp matches, nothing is done.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
prefix="${1:-${THREEROOMS_WEB_DEPS:-$HOME/.cache/threerooms/web-deps}}"
stamp="$prefix/.built"
compiler="$(emcc --version 2>/dev/null | head -1)"
# shellcheck source=deb-build.sh
. "$here/deb-build.sh"
want="$(recipe "$here/web-deps.sh" "$here/deb-build.sh") $compiler"
# The same build steps, stamped by this script's earlier forms: before the apt
# sources step was left out of the hash, and before its helpers moved into
# deb-build.sh.
for stamped in "$want" "410e1d4ffe598098cc6ccc98606a7a5cc7b898fb28d4f78ba25c32b11b033d06 $compiler" \
    "3365a71a9733cd1737b492d621351720be0e0b790f3358a2c32847677e9cf0ac $compiler"; do
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$stamped" ]; then
        echo "web dependencies already built in $prefix"
        exit 0
    fi
done

sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype libogg libtheora)
jobs="$(nproc)" cc=emcc ar=emar
work="$prefix.work"
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"
cd "$work"

# >>> apt sources
deb_src_lines
# <<< apt sources
apt-get source -qq "${sources[@]}" >apt-source.log 2>&1 || { cat apt-source.log; exit 1; }

# A Node from another repository does not look where Debian keeps emscripten's modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# A pkg-config file for a library built here, as the game's build looks them up.
pc() {  # NAME REQUIRES LIBRARY VERSION INCLUDE-SUBFOLDER
    mkdir -p "$prefix/lib/pkgconfig"
    cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1 for the browser build
Version: $4
Requires: $2
Libs: -L\${prefix}/lib -l$3
Cflags: -I\${prefix}/include -I\${prefix}/include$5
PC
}

# libogg, with its type header filled in for wasm32, and libtheora's decoder.
echo "== libogg"
(
    cd "$(src libogg)"
    sed -e 's/@INCLUDE_INTTYPES_H@/0/; s/@INCLUDE_STDINT_H@/1/; s/@INCLUDE_SYS_TYPES_H@/0/' \
        -e 's/@SIZE16@/int16_t/; s/@USIZE16@/uint16_t/; s/@SIZE32@/int32_t/' \
        -e 's/@USIZE32@/uint32_t/; s/@SIZE64@/int64_t/; s/@USIZE64@/uint64_t/' \
        include/ogg/config_types.h.in >include/ogg/config_types.h
    cflags=(-O2 -Iinclude)
    compile_static "$prefix/lib/libogg.a" src/bitwise.c src/framing.c
    mkdir -p "$prefix/include/ogg"
    cp include/ogg/*.h "$prefix/include/ogg/"
    pc ogg "" ogg "$(version libogg)" ""
)

echo "== libtheora"
(
    cd "$(src libtheora)/lib"
    cflags=(-O2 -I../include -I"$prefix/include" -Wno-parentheses -Wno-shift-op-parentheses)
    compile_static "$prefix/lib/libtheoradec.a" apiwrapper.c bitpack.c decapiwrapper.c \
        decinfo.c decode.c dequant.c fragment.c huffdec.c idct.c info.c internal.c quant.c \
        state.c
    mkdir -p "$prefix/include/theora"
    cp ../include/theora/*.h "$prefix/include/theora/"
    pc theoradec ogg theoradec "$(version libtheora)" ""
)

echo "== freetype"
(
    cd "$(src freetype)"
    cflags=(-O2 -Iinclude -DFT2_BUILD_LIBRARY)
    compile_static "$prefix/lib/libfreetype.a" src/base/ftsystem.c src/base/ftdebug.c \
        $(sed -n '/^set(BASE_SRCS/,/^)/s/^ *\(src\/[^ ]*\.c\)$/\1/p' CMakeLists.txt)
    mkdir -p "$prefix/include/freetype2"
    cp -r include/ft2build.h include/freetype "$prefix/include/freetype2/"
    pc freetype2 "" freetype "$(version freetype)" /freetype2
)

# SDL2 with its own config header for emscripten (include/SDL_config.h picks
# it) and the sources of the backends that header enables.
echo "== SDL2"
(
    cd "$(src libsdl2)"
    cflags=(-O2 -Iinclude -Wno-deprecated-declarations)
    sources=(src/*.c src/atomic/*.c src/audio/*.c src/audio/{disk,dummy,emscripten}/*.c
             src/cpuinfo/*.c src/dynapi/*.c src/events/*.c src/file/*.c
             src/filesystem/emscripten/*.c src/haptic/*.c src/haptic/dummy/*.c
             src/hidapi/*.c src/joystick/*.c src/joystick/emscripten/*.c src/libm/*.c
             src/loadso/dlopen/*.c src/locale/*.c src/locale/emscripten/*.c src/misc/*.c
             src/misc/emscripten/*.c src/power/*.c src/power/emscripten/*.c src/render/*.c
             src/render/opengles2/*.c src/render/software/*.c src/sensor/*.c
             src/sensor/dummy/*.c src/stdlib/*.c src/thread/*.c src/thread/generic/*.c
             src/timer/*.c src/timer/unix/*.c src/video/*.c src/video/emscripten/*.c
             src/video/yuv2rgb/*.c)
    compile_static "$prefix/lib/libSDL2.a" "${sources[@]}"
    mkdir -p "$prefix/include/SDL2"
    cp include/*.h "$prefix/include/SDL2/"
    pc sdl2 "" "SDL2 -lm" "$(version libsdl2)" /SDL2
)

# The SDL2_* libraries: their sources with the formats the game needs built in.
echo "== SDL2_image"
(
    cd "$(src libsdl2-image)"
    # SVG, and PNG through the built-in decoder (no libpng); the simple formats.
    cflags=(-O2 -I. -I"$prefix/include/SDL2" -DBUILD_SDL -DUSE_STBIMAGE
            -DLOAD_PNG -DSDL_IMAGE_SAVE_PNG=1 -DLOAD_SVG -DLOAD_BMP -DLOAD_GIF -DLOAD_LBM
            -DLOAD_PCX -DLOAD_PNM -DLOAD_QOI -DLOAD_TGA -DLOAD_XCF -DLOAD_XPM -DLOAD_XV)
    compile_static "$prefix/lib/libSDL2_image.a" IMG*.c
    cp SDL_image.h "$prefix/include/SDL2/"
    pc SDL2_image sdl2 SDL2_image "$(version libsdl2-image)" /SDL2
)
echo "== SDL2_ttf"
(
    cd "$(src libsdl2-ttf)"
    cflags=(-O2 -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" -DBUILD_SDL)
    compile_static "$prefix/lib/libSDL2_ttf.a" SDL_ttf.c
    cp SDL_ttf.h "$prefix/include/SDL2/"
    pc SDL2_ttf "sdl2 freetype2" SDL2_ttf "$(version libsdl2-ttf)" /SDL2
)
echo "== SDL2_mixer"
(
    cd "$(src libsdl2-mixer)"
    # WAV, and Ogg Vorbis through the built-in decoder (no libvorbis).
    cflags=(-O2 -Iinclude -Isrc -Isrc/codecs -I"$prefix/include/SDL2" -DBUILD_SDL
            -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB)
    compile_static "$prefix/lib/libSDL2_mixer.a" src/*.c src/codecs/*.c
    cp include/SDL_mixer.h "$prefix/include/SDL2/"
    pc SDL2_mixer sdl2 SDL2_mixer "$(version libsdl2-mixer)" /SDL2
)

# nlohmann-json is headers only: the host package's, beside the rest.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

cd /
rm -rf "$work"
echo "$want" >"$stamp"
echo "web dependencies built in $prefix"
