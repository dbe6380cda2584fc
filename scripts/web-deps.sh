#!/usr/bin/env bash
# Builds the libraries the browser build links, as static WebAssembly libraries,
# from Debian's own source packages with Debian's emscripten. Nothing comes from
# anywhere else (emscripten's ports would download).
#
#   scripts/web-deps.sh [PREFIX]
#
# PREFIX defaults to $THREEROOMS_WEB_DEPS or ~/.cache/threerooms/web-deps, outside
# the source tree so a fresh clone reuses it. A finished build leaves a stamp
# holding this script's hash; when the stamp matches, nothing is done.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
prefix="${1:-${THREEROOMS_WEB_DEPS:-$HOME/.cache/threerooms/web-deps}}"
stamp="$prefix/.built"
want="$(sha256sum "$here/web-deps.sh" | cut -d' ' -f1) $(emcc --version 2>/dev/null | head -1)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
    echo "web dependencies already built in $prefix"
    exit 0
fi

sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype libogg libtheora)
jobs="$(nproc)"
work="$prefix.work"
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"
cd "$work"

# Source packages need deb-src lines: the same archives the machine already uses.
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    python3 - /etc/apt/sources.list.d/debian.sources > deb-src.sources <<'EOF'
import sys
blocks = open(sys.argv[1]).read().strip().split("\n\n")
out = []
for block in blocks:
    lines = [l for l in block.splitlines() if not l.startswith("#")]
    if not any(l.strip() == "Types: deb" for l in lines):
        continue
    out.append("\n".join("Types: deb-src" if l.startswith("Types:") else l for l in lines))
print("\n\n".join(out))
EOF
    $sudo cp deb-src.sources /etc/apt/sources.list.d/threerooms-deb-src.sources
    $sudo apt-get update -qq
fi
apt-get source -qq "${sources[@]}" >apt-source.log 2>&1 || { cat apt-source.log; exit 1; }
src() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

# A Node from another repository does not look where Debian keeps emscripten's modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
flags="-O2"
export CFLAGS="$flags" CXXFLAGS="$flags"
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
              -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
              -DBUILD_SHARED_LIBS=OFF)
autotools_common=(--prefix="$prefix" --host=wasm32-unknown-emscripten --disable-shared
                  --enable-static)

# The autotools packages' config.sub predates wasm32; SDL's is recent enough.
echo "== libogg"
(
    cd "$(src libogg)"
    cp "$(src libsdl2)/build-scripts/config.sub" config.sub
    # Its size checks run test programs, which cannot run here: the answers are wasm32's.
    ac_cv_sizeof_int16_t=2 ac_cv_sizeof_uint16_t=2 ac_cv_sizeof_u_int16_t=2 \
    ac_cv_sizeof_int32_t=4 ac_cv_sizeof_uint32_t=4 ac_cv_sizeof_u_int32_t=4 \
    ac_cv_sizeof_int64_t=8 ac_cv_sizeof_short=2 ac_cv_sizeof_int=4 ac_cv_sizeof_long=4 \
    ac_cv_sizeof_long_long=8 \
        emconfigure ./configure "${autotools_common[@]}" >configure.log 2>&1 \
        || { tail -40 configure.log; exit 1; }
    emmake make -j"$jobs" >make.log 2>&1 || { tail -40 make.log; exit 1; }
    emmake make install >>make.log 2>&1
)

echo "== libtheora"
(
    cd "$(src libtheora)"
    cp "$(src libsdl2)/build-scripts/config.sub" config.sub
    emconfigure ./configure "${autotools_common[@]}" --disable-asm --disable-encode \
        --disable-examples --disable-oggtest --disable-vorbistest --disable-sdltest \
        --disable-spec --disable-doc --with-ogg="$prefix" >configure.log 2>&1 \
        || { tail -40 configure.log; exit 1; }
    emmake make -j"$jobs" -C lib >make.log 2>&1 || { tail -40 make.log; exit 1; }
    emmake make -C lib install >>make.log 2>&1
    emmake make install-pkgconfigDATA install-data-am >>make.log 2>&1 || true
    mkdir -p "$prefix/include/theora"
    cp include/theora/*.h "$prefix/include/theora/"
)

echo "== freetype"
(
    cd "$(src freetype)"
    emcmake cmake -S . -B build "${cmake_common[@]}" -DFT_DISABLE_ZLIB=ON \
        -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_BROTLI=ON >configure.log 2>&1 || { tail -40 configure.log; exit 1; }
    cmake --build build -j"$jobs" >make.log 2>&1 || { tail -40 make.log; exit 1; }
    cmake --install build >>make.log 2>&1
)

echo "== SDL2"
(
    cd "$(src libsdl2)"
    emcmake cmake -S . -B build "${cmake_common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
        -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
        >configure.log 2>&1 || { tail -40 configure.log; exit 1; }
    cmake --build build -j"$jobs" >make.log 2>&1 || { tail -40 make.log; exit 1; }
    cmake --install build >>make.log 2>&1
)

satellite() {  # NAME SOURCE CMAKE-OPTIONS...
    local name="$1" dir="$2"
    shift 2
    echo "== $name"
    (
        cd "$(src "$dir")"
        emcmake cmake -S . -B build "${cmake_common[@]}" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
            "$@" >configure.log 2>&1 || { tail -40 configure.log; exit 1; }
        cmake --build build -j"$jobs" >make.log 2>&1 || { tail -40 make.log; exit 1; }
        cmake --install build >>make.log 2>&1
    )
}
# SVG is built in; PNG through the built-in decoder, so no libpng.
satellite SDL2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
satellite SDL2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DFreetype_DIR="$prefix/lib/cmake/freetype"
# Ogg Vorbis through the built-in decoder, so no libvorbis; WAV is always there.
satellite SDL2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF

# nlohmann-json is headers only: the host package's, beside the rest.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

# The static SDL2_* builds do not all write pkg-config files; these name every
# library the game links, the static ones' own needs included.
pc() {  # NAME REQUIRES LIB
    cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1 for the browser build
Version: 2
Requires: $2
Libs: -L\${prefix}/lib -l$3
Cflags: -I\${prefix}/include/SDL2
PC
}
pc SDL2_image sdl2 SDL2_image
pc SDL2_ttf "sdl2 freetype2" SDL2_ttf
pc SDL2_mixer sdl2 SDL2_mixer

cd /
rm -rf "$work"
echo "$want" >"$stamp"
echo "web dependencies built in $prefix"
