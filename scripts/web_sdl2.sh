#!/usr/bin/env bash
# Builds SDL2 for the browser into build-web/sdl2/ (libSDL2.a and its headers) from Debian's
# source package: Emscripten's own ports would download from outside, which our machines cannot.
# Idempotent: once build-web/sdl2/lib/libSDL2.a exists it does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$PWD/build-web/sdl2"
[ -f "$out/lib/libSDL2.a" ] && exit 0
export NODE_PATH=/usr/share/nodejs

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
srcList=/etc/apt/sources.list.d/washer-sdl2-src.sources
if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
  # The machine lists only binary packages: add the source entries of the same suites.
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$codename" | $sudo tee "$srcList" >/dev/null
  $sudo apt-get update -qq
fi

work="$PWD/build-web/sdl2-src"
rm -rf "$work" && mkdir -p "$work"
(cd "$work" && apt-get source -qq --download-only libsdl2 >/dev/null && dpkg-source -x --no-check ./*.dsc src >/dev/null)
emcmake cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$out" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DCMAKE_C_FLAGS="-pthread" -DSDL_THREADS=ON -DSDL_PTHREADS=ON >"$work/configure.log"
cmake --build "$work/build" -j "${JOBS:-$(nproc)}" >"$work/build.log"
cmake --install "$work/build" >/dev/null
rm -rf "$work"
echo "web: SDL2 built into $out"
