#!/usr/bin/env bash
# Builds the browser's own SDL2 and Bullet from Debian's source packages with emscripten, once, into
# a cache folder outside the build tree, and prints that folder (a CMake prefix). The folder is
# keyed by the source and emscripten versions, so a new version builds anew and later builds reuse it.
set -euo pipefail
export NODE_PATH=/usr/share/nodejs

cache_root="${KESTRANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrane-web}"
jobs="${KESTRANE_JOBS:-4}"

source_version() {
  apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -n1
}
emscripten_version="$(emcc -dumpversion)"
sdl_version="$(source_version libsdl2)"
bullet_version="$(source_version bullet)"
if [ -z "$sdl_version" ] || [ -z "$bullet_version" ]; then
  echo "web-deps: apt-cache knows no source of libsdl2 or bullet (is there a deb-src line? run scripts/web-setup.sh)" >&2
  exit 1
fi
prefix="$cache_root/sdl2-$sdl_version-bullet-$bullet_version-emscripten-$emscripten_version"

# One builder at a time (CI starts one early, beside the desktop build); the others wait for it.
mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
flock 9

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/work"
rm -rf "$work" "$prefix"
mkdir -p "$work"

# Fetches one source package (no signature check against a keyring we do not have: apt checked the
# index it came from) and prints the folder it unpacked into.
fetch() {
  (cd "$work" && apt-get source --download-only -qq "$1=$2" >&2 && dpkg-source --no-check -x ./*"$(echo "$2" | sed 's/^[0-9]*://')".dsc "$1-src" >&2)
  echo "$work/$1-src"
}

echo "web-deps: building SDL2 $sdl_version for the browser (its configure takes a few minutes)" >&2
sdl_source="$(fetch libsdl2 "$sdl_version")"
emcmake cmake -S "$sdl_source" -B "$work/sdl-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >&2
cmake --build "$work/sdl-build" -j "$jobs" >&2
cmake --install "$work/sdl-build" >&2

echo "web-deps: building Bullet $bullet_version for the browser" >&2
rm -f "$work"/*.dsc
bullet_source="$(fetch bullet "$bullet_version")"
emcmake cmake -S "$bullet_source" -B "$work/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF >&2
cmake --build "$work/bullet-build" -j "$jobs" >&2
cmake --install "$work/bullet-build" >&2

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
