#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures (once) and builds the tree in DIR (TC_JOBS jobs at once, all cores by default); with TC_TARGET set,
# only that target and what it needs. A DIR of build/NAME, NAME one of CMakePresets.json's presets
# (release, player, test, sanitize, fuzz), is configured with that preset, the options added to it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
if [[ ! -f "$dir/CMakeCache.txt" ]]; then
  mkdir -p "$dir"
  name="$(basename "$dir")"
  if [[ "$(cd "$dir" && pwd)" == "$root/build/$name" ]] && grep -q "\"name\": \"$name\"," "$root/CMakePresets.json"; then
    (cd "$root" && cmake --preset "$name" "$@" >/dev/null)
  else
    generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    cmake -S "$root" -B "$dir" "${generator[@]}" "$@" >/dev/null
  fi
fi
target=()
[[ -n "${TC_TARGET:-}" ]] && target=(--target "$TC_TARGET")
cmake --build "$dir" --parallel "${TC_JOBS:-$(nproc)}" "${target[@]}"
