#!/usr/bin/env bash
# web.sh [--serve [ADDRESS][:PORT]]: installs what is missing, builds the game for a browser into
# build/web/ (index.html, trenchcrowd.js, .wasm, .data) and, with --serve, serves that folder
# (on 127.0.0.1:8080 unless told otherwise). The libraries it links are built once into a cache
# outside the clone (scripts/web-libs.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
serve=""
if [[ "${1:-}" == "--serve" ]]; then
  serve="${2:-127.0.0.1:8080}"
elif [[ $# -gt 0 ]]; then
  echo "usage: scripts/web.sh [--serve [ADDRESS][:PORT]]" >&2
  exit 2
fi
"$root/scripts/install-deps.sh"
"$root/scripts/install-deps.sh" "$root/scripts/web-packages.txt"
export NODE_PATH=/usr/share/nodejs  # emcc's tools need Debian's JavaScript modules

prefix="$("$root/scripts/web-libs.sh" | tail -1)"
build="$root/build/web-cmake"
page="$root/build/web"
fonts="$root/build/web-font"
mkdir -p "$page" "$fonts"

# The font cut down to the characters the game can show: those of its code and assets.
chars="$fonts/font-chars.txt"
{
  printf ' !"#$%%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\n'
  find "$root/src" "$root/assets" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.json' -o -name '*.txt' \) -print0 |
    xargs -0 cat | grep -o -P '[^\x00-\x7F]' | sort -u | tr -d '\n'
} > "$chars.new"
font="$fonts/font.ttf"
if ! cmp -s "$chars.new" "$chars" || [[ ! -f "$font" ]]; then
  pyftsubset /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --font-number=0 --text-file="$chars.new" \
    --output-file="$font.new" --layout-features='*' --no-hinting
  mv "$font.new" "$font"
  mv "$chars.new" "$chars"
fi
rm -f "$chars.new"

# Configured again when the libraries were built anew (in another folder).
if [[ "$(cat "$build/libraries" 2>/dev/null)" != "$prefix" ]]; then
  rm -rf "$build"
  PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DTC_BUILD_TESTS=OFF -DTC_WEB_FONT="$font" >/dev/null
  echo "$prefix" > "$build/libraries"
fi
PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" cmake --build "$build" --parallel "${TC_JOBS:-$(nproc)}" --target trenchcrowd
cp "$build/src/game/trenchcrowd.js" "$build/src/game/trenchcrowd.wasm" "$build/src/game/trenchcrowd.data" \
  "$root/web/index.html" "$page/"
echo "web: the page is in $page"

if [[ -n "$serve" ]]; then
  address="${serve%:*}"; port="${serve##*:}"
  [[ "$serve" == *:* ]] || port=8080
  [[ -n "$address" ]] || address=127.0.0.1
  echo "web: serving http://$address:$port/ (Ctrl+C stops)"
  exec python3 -m http.server --bind "$address" --directory "$page" "$port"
fi
