#!/usr/bin/env bash
# Builds SDL2, Bullet and Recast/Detour for the browser from Debian's own sources, once per
# version: the results live in a cache outside the source tree, so later builds reuse them.
#
#   scripts/web-libs.sh BUILD_DIR     prints the cache folder that holds include/ and lib/
#
# The sources come through a private apt configuration in BUILD_DIR/apt that adds deb-src
# entries for this Debian release; the system's own apt sources are left alone.
set -euo pipefail

build_dir=$(realpath -m "${1:?usage: web-libs.sh BUILD_DIR}")
cache=${VETLA_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/vetla-web}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# The versions the desktop build links (Debian 12's), so both play the same physics and paths.
sdl_version=2.26.5+dfsg-1
bullet_version=3.24+dfsg-2
recast_version=1.5.1+git20210215.e75adf8-1

em_version=$(emcc -dumpversion 2>/dev/null) || { echo "web-libs: emcc not found (run scripts/setup-web.sh)" >&2; exit 1; }
key="sdl2-${sdl_version}_bullet-${bullet_version}_recast-${recast_version}_em-${em_version}"
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log() { echo "web-libs: $*" >&2; }
log "building the browser's libraries into $prefix (once)"
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib"

# --- sources through a private apt configuration -------------------------------------------
apt_dir="$build_dir/apt"
src_dir="$build_dir/lib-src"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" "$src_dir"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt_dir/sources.list" <<LIST
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $codename-security main
LIST
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=root")
if [ ! -f "$apt_dir/.updated" ]; then
  apt-get "${apt_opts[@]}" -qq update >&2
  touch "$apt_dir/.updated"
fi

# fetch PACKAGE VERSION: unpacks the source into $src_dir/PACKAGE and prints that folder.
fetch() {
  local pkg=$1 version=$2 dest="$src_dir/$1"
  if [ ! -f "$dest/.fetched" ]; then
    rm -rf "$dest" && mkdir -p "$dest"
    (cd "$dest" && apt-get "${apt_opts[@]}" -qq source "$pkg=$version" >&2) || {
      log "$pkg $version is no longer in the archive"
      exit 1
    }
    touch "$dest/.fetched"
  fi
  find "$dest" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# --- SDL2: its own CMake build carries the emscripten back end -------------------------------
sdl_src=$(fetch libsdl2 "$sdl_version")
log "SDL2 from $sdl_src"
emcmake cmake -S "$sdl_src" -B "$build_dir/lib-build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$build_dir/lib-build-sdl2.log" 2>&1 ||
  { tail -n 30 "$build_dir/lib-build-sdl2.log" >&2; exit 1; }
cmake --build "$build_dir/lib-build/sdl2" -j "$jobs" >>"$build_dir/lib-build-sdl2.log" 2>&1 &&
  cmake --install "$build_dir/lib-build/sdl2" >>"$build_dir/lib-build-sdl2.log" 2>&1 ||
  { tail -n 30 "$build_dir/lib-build-sdl2.log" >&2; exit 1; }

# compile_lib NAME OUT_DIR FILES...: compiles with em++ in parallel and archives them.
compile_lib() {
  local name=$1 out=$2
  shift 2
  mkdir -p "$out"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c 'em++ -O2 -std=c++17 -w $CFLAGS_EXTRA -c "$1" -o "$2/$(echo "$1" | md5sum | cut -c1-12).o"' _ {} "$out"
  emar rcs "$prefix/lib/lib$name.a" "$out"/*.o
}

# --- Bullet: the three unity files as they are ----------------------------------------------
bullet_src=$(fetch bullet "$bullet_version")
log "Bullet from $bullet_src"
export CFLAGS_EXTRA="-I$bullet_src/src"
compile_lib LinearMath "$build_dir/lib-build/bullet/lm" "$bullet_src/src/btLinearMathAll.cpp"
compile_lib BulletCollision "$build_dir/lib-build/bullet/col" "$bullet_src/src/btBulletCollisionAll.cpp"
compile_lib BulletDynamics "$build_dir/lib-build/bullet/dyn" "$bullet_src/src/btBulletDynamicsAll.cpp"
(cd "$bullet_src/src" && find . -name '*.h' -exec install -D -m 644 {} "$prefix/include/bullet/{}" \;)

# --- Recast/Detour: every source file of the four libraries ---------------------------------
recast_src=$(fetch recastnavigation "$recast_version")
log "Recast/Detour from $recast_src"
for lib in Recast Detour DetourCrowd DetourTileCache; do
  export CFLAGS_EXTRA="-I$recast_src/$lib/Include -I$recast_src/Recast/Include -I$recast_src/Detour/Include"
  compile_lib "$lib" "$build_dir/lib-build/recast/$lib" "$recast_src/$lib"/Source/*.cpp
  install -D -m 644 -t "$prefix/include/recastnavigation" "$recast_src/$lib"/Include/*.h
done

touch "$prefix/.complete"
log "done"
echo "$prefix"
