#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2, SDL2_mixer, Bullet, SQLite) to
# WebAssembly from Debian's own source packages, once, into a cache outside
# the checkout. Later runs find the cache and return at once.
#
#   OVORUN_WEB_CACHE   the cache folder (default: ~/.cache/ovorun-web)
#
# Debian's emscripten has no SDL2 of its own and its ports reach for the
# network, so the game links these by path (-sUSE_SDL=0).
set -euo pipefail

cache="${OVORUN_WEB_CACHE:-$HOME/.cache/ovorun-web}"
prefix="$cache/prefix"
stamp="$prefix/.complete-1"
jobs="$(nproc)"

if [[ -f $stamp ]]; then
    exit 0
fi

export NODE_PATH=/usr/share/nodejs
mkdir -p "$cache/src" "$cache/build" "$prefix/lib" "$prefix/include"

# The source packages need a deb-src entry for the archive the machine already uses.
ensure_sources() {
    if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
        return
    fi
    if [[ $(id -u) -ne 0 ]]; then
        echo "build-web-deps.sh: apt has no deb-src entry; as root, add one for deb.debian.org bookworm main" >&2
        exit 1
    fi
    cat >/etc/apt/sources.list.d/ovorun-deb-src.sources <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    apt-get update -qq
}

fetch_sources() {
    cd "$cache/src"
    local wanted=()
    compgen -G 'libsdl2-2.*' >/dev/null || wanted+=(libsdl2)
    compgen -G 'libsdl2-mixer-2.*' >/dev/null || wanted+=(libsdl2-mixer)
    compgen -G 'bullet-3.*' >/dev/null || wanted+=(bullet)
    compgen -G 'sqlite3-3.*' >/dev/null || wanted+=(sqlite3)
    if [[ ${#wanted[@]} -gt 0 ]]; then
        ensure_sources
        apt-get source -qq "${wanted[@]}"
    fi
}

only_dir() {
    local found=("$cache"/src/$1)
    [[ -d ${found[0]} ]] || { echo "build-web-deps.sh: no source folder $1" >&2; exit 1; }
    echo "${found[0]}"
}

build_sdl2() {
    local b="$cache/build/sdl2"
    [[ -f $prefix/lib/libSDL2.a ]] && return
    # The slow step: SDL's configure runs a few hundred checks.
    emcmake cmake -S "$(only_dir 'libsdl2-2.*')" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    cmake --build "$b" -j "$jobs"
    cmake --install "$b"
}

build_mixer() {
    local b="$cache/build/mixer"
    [[ -f $prefix/lib/libSDL2_mixer.a ]] && return
    # WAV and the bundled stb_vorbis only: what the game's sounds are.
    emcmake cmake -S "$(only_dir 'libsdl2-mixer-2.*')" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
        -DSDL2MIXER_CMD=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix"
    cmake --build "$b" -j "$jobs"
    cmake --install "$b"
}

build_bullet() {
    local b="$cache/build/bullet" src
    [[ -f $prefix/lib/libBulletDynamics.a ]] && return
    src="$(only_dir 'bullet-3.*')"
    emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
        -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF \
        -DBUILD_CLSOCKET=OFF
    cmake --build "$b" -j "$jobs" --target BulletCollision BulletDynamics LinearMath
    cp "$b"/src/BulletCollision/libBulletCollision.a "$b"/src/BulletDynamics/libBulletDynamics.a \
        "$b"/src/LinearMath/libLinearMath.a "$prefix/lib/"
    (cd "$src/src" && find . -name '*.h' -exec install -D -m644 {} "$prefix/include/bullet/{}" \;)
}

build_sqlite() {
    local b="$cache/build/sqlite"
    [[ -f $prefix/lib/libsqlite3.a ]] && return
    mkdir -p "$b"
    # The source package has no amalgamation: make it natively (needs tclsh), then compile it.
    (cd "$b" && "$(only_dir 'sqlite3-3.*')/configure" >/dev/null && make sqlite3.c >/dev/null)
    # No threads on the web: the store's writer runs inline there.
    emcc -O2 -c "$b/sqlite3.c" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -o "$b/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
    cp "$b/sqlite3.h" "$prefix/include/"
}

fetch_sources
build_sdl2
build_mixer
build_bullet
build_sqlite
touch "$stamp"
echo "web libraries ready in $prefix"
