#!/usr/bin/env bash
# web-libs.sh: builds the libraries the browser build links (SDL2, Bullet, FreeType and stb's
# image code) for WebAssembly from Debian's source packages, once for each set of versions and
# of this recipe, into a cache folder outside the clone. Prints the install prefix last.
# TC_WEB_CACHE chooses the cache folder; TC_JOBS the build jobs.
set -euo pipefail
recipe="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cache="${TC_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/trenchcrowd-web}"
jobs="${TC_JOBS:-$(nproc)}"
packages=(libsdl2 bullet freetype)
# emcc runs its tools on the machine's node, which finds Debian's JavaScript modules only here.
export NODE_PATH=/usr/share/nodejs

# Debian's sources through a list of our own, so the system's apt setup is left as it is: the
# deb-src form of the system's first archive (same address and keyring).
apt_dir="$cache/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1)
if [[ ! -f "$apt_dir/sources.list" ]]; then
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  system_sources=/etc/apt/sources.list.d/debian.sources
  [[ -f "$system_sources" ]] || { echo "web-libs: $system_sources not found: cannot tell Debian's archive" >&2; exit 1; }
  uri="$(awk '/^URIs:/ {print $2; exit}' "$system_sources")"
  keyring="$(awk '/^Signed-By:/ {print $2; exit}' "$system_sources")"
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  printf 'deb-src [signed-by=%s] %s %s main\n' "$keyring" "$uri" "$suite" > "$apt_dir/sources.list.new"
  mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
fi
source_version() { apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}'; }
if [[ -z "$(source_version "${packages[0]}")" ]]; then
  echo "== web-libs: reading Debian's source lists" >&2
  apt-get "${apt_opts[@]}" update -qq >&2
fi
versions=()
for package in "${packages[@]}"; do
  version="$(source_version "$package")"
  [[ -n "$version" ]] || { echo "web-libs: no source package $package in Debian's lists" >&2; exit 1; }
  versions+=("$package=$version")
done

# The build itself; its text is part of the cache key, so a changed recipe builds anew.
build_libraries() {
  echo "== web-libs: building ${versions[*]} for WebAssembly into $prefix" >&2
  apt-get "${apt_opts[@]}" source --download-only "${versions[@]}" >&2
  for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >&2; done

  # Only our prefix's .pc files: the host's would leak x86-64 libraries into the link.
  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
  configure() {
    local source="$1"; shift
    emcmake cmake -S "$source" -B "$source/build-wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  }

  sdl="$(echo libsdl2-*/)"
  configure "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  cmake --build "$sdl/build-wasm" --parallel "$jobs" >&2
  cmake --install "$sdl/build-wasm" >&2

  freetype="$(echo freetype-*/)"
  configure "$freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
  cmake --build "$freetype/build-wasm" --parallel "$jobs" >&2
  cmake --install "$freetype/build-wasm" >&2

  # Bullet in single precision, as Debian's own; only the libraries the game's find module asks for.
  bullet="$(echo bullet-*/)"
  bullet_libraries=(LinearMath BulletCollision BulletDynamics BulletSoftBody)
  configure "$bullet" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DCMAKE_CXX_FLAGS=-fexceptions
  cmake --build "$bullet/build-wasm" --parallel "$jobs" --target "${bullet_libraries[@]}" >&2
  mkdir -p "$prefix/include/bullet"
  for library in "${bullet_libraries[@]}"; do
    cp "$bullet/build-wasm/src/$library/lib$library.a" "$prefix/lib/"
    (cd "$bullet/src" && find "$library" -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  done
  cp "$bullet"/src/btBullet*Common.h "$prefix/include/bullet/"

  # stb's image reading and writing: Debian ships the code as headers and an x86-64 archive only.
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' \
    > stb.c
  emcc -O3 -I/usr/include/stb -c stb.c -o stb.o
  emar rcs "$prefix/lib/libstb.a" stb.o
  ln -s /usr/include/stb "$prefix/include/stb"
  printf 'prefix=%s\nName: stb\nDescription: image reading and writing\nVersion: 0.0\nLibs: -L${prefix}/lib -lstb\nCflags: -I${prefix}/include/stb\n' \
    "$prefix" > "$prefix/lib/pkgconfig/stb.pc"

  # The header-only libraries from the host, seen through the prefix so that the host's other
  # headers stay out of the wasm build.
  for header_dir in glm nlohmann CLI; do ln -s "/usr/include/$header_dir" "$prefix/include/$header_dir"; done
  for config_dir in glm nlohmann_json CLI11; do cp -r "/usr/share/cmake/$config_dir" "$prefix/share/cmake/"; done
}

key="$( { emcc --version | sed -n 1p; printf '%s\n' "${versions[@]}"; declare -f build_libraries; } | sha256sum | cut -c1-16)"
prefix="$cache/libs-$key"
if [[ ! -f "$prefix/.complete" ]]; then
  work="$cache/work-$key"
  rm -rf "$work" "$prefix"
  mkdir -p "$work" "$prefix/lib/pkgconfig" "$prefix/include" "$prefix/share/cmake"
  (cd "$work" && build_libraries)
  rm -rf "$work"
  touch "$prefix/.complete"
  # Builds for other versions or recipes, finished or not, are not used again.
  find "$cache" -maxdepth 1 \( -name 'libs-*' -o -name 'work-*' \) ! -name "libs-$key" -exec rm -rf {} +
fi
echo "$prefix"
