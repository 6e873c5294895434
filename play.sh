#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps.sh"
# A player needs the game only, not the tests, tools and benchmarks.
TC_TARGET=trenchcrowd "$root/scripts/build.sh" "$root/build/release"
exec "$root/build/release/src/game/trenchcrowd" "$@"
