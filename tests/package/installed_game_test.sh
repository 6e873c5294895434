#!/usr/bin/env bash
# installed_game_test.sh BUILD SOURCE install|deb: installs the build into a staging root, with
# `cmake --install` (then builds a small project of its own against the installed package and runs
# it) or as the .deb that `cpack -G DEB` makes, and plays level 1 headless with the installed game.
# The staging root is outside the build and source trees and the game is run from it with no
# assets named, so it can only play with the data it was installed with.
set -euo pipefail
build="$1" source="$2" mode="$3"
stage="$(mktemp -d "${TMPDIR:-/tmp}/tc-installed-XXXXXX")"
trap 'rm -rf "$stage"' EXIT

if [[ "$mode" == deb ]]; then
  (cd "$build" && cpack -G DEB -B "$stage/packages" -D CPACK_COMPONENTS_ALL=game >"$stage/cpack.log") ||
    { cat "$stage/cpack.log"; exit 1; }
  deb="$(ls "$stage"/packages/trenchcrowd_*.deb)"
  dpkg-deb --info "$deb" | grep -E "^ (Package|Version|Depends):"
  dpkg-deb -x "$deb" "$stage/root"
else
  DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >"$stage/install.log"
fi
root="$stage/root/usr"
for file in bin/trenchcrowd share/trenchcrowd/levels/level01.json share/applications/trenchcrowd.desktop \
    share/icons/hicolor/256x256/apps/trenchcrowd.png; do
  [[ -e "$root/$file" ]] || { echo "not installed: $file"; exit 1; }
done

play() {
  (cd "$stage" && env -u TRENCHCROWD_ASSETS -u TC_ASSETS "$root/bin/trenchcrowd" --headless --level 0 --solution \
    --seconds 20 "$@")
}
outcome="$(play)"
echo "$outcome"
grep -q '"state":"LEVELCOMPLETE"' <<<"$outcome" || { echo "the installed game did not win level 1"; exit 1; }
# Without its installed levels the game has nothing to play: it read its own data, not the tree's.
mv "$root/share/trenchcrowd/levels" "$stage/levels-aside"
if play >/dev/null 2>"$stage/err"; then
  echo "the installed game played without its installed levels"
  exit 1
fi
mv "$stage/levels-aside" "$root/share/trenchcrowd/levels"

if [[ "$mode" == install ]]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake -S "$source/tests/package/consumer" -B "$stage/consumer" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$root" >"$stage/consumer.log" || { cat "$stage/consumer.log"; exit 1; }
  cmake --build "$stage/consumer" >>"$stage/consumer.log" || { cat "$stage/consumer.log"; exit 1; }
  replay="$("$stage/consumer/consumer")"
  echo "$replay"
  grep -qF '{"t":0.017,"callback":"video"}' <<<"$replay" || { echo "the consumer's replay gave no video callback"; exit 1; }
fi
echo "the installed game plays ($mode)"
