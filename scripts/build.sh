#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures (once) and builds the tree in DIR (TC_JOBS jobs at once, all cores by default); with TC_TARGET set,
# only that target and what it needs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f "$dir/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$dir" "${generator[@]}" "$@" >/dev/null
fi
target=()
[[ -n "${TC_TARGET:-}" ]] && target=(--target "$TC_TARGET")
cmake --build "$dir" --parallel "${TC_JOBS:-$(nproc)}" "${target[@]}"
