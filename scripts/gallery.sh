#!/usr/bin/env bash
# gallery.sh [FOLDER] [LEVEL]: builds the game and writes screenshots of a level being played
# (its authored solution, headless and offscreen: no display needed) to FOLDER (default
# build/gallery) for a person to look at: the start, digging, a gate, a fight, the tower and the
# level-complete screen; and the simulated ads over the menu: a rewarded video counting down, the
# same video at its end with its close control, and a banner.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="${1:-$root/build/gallery}"
level="${2:-0}"
TC_TARGET=trenchcrowd "$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release >/dev/null
game="$root/build/release/src/game/trenchcrowd"
mkdir -p "$folder"
export SDL_VIDEODRIVER=offscreen

# The frame of the first trace line of an event (and optional field), from a traced play.
play=(--headless --level "$level" --solution --size 540x960 --seconds 30)
trace="$("$game" "${play[@]}" --trace 2>/dev/null)" || { echo "gallery.sh: the game could not play level $level" >&2; exit 1; }
first() { grep -m1 -- "\"event\":\"$1\"${2:+.*$2}" <<<"$trace" | sed 's/^{"frame":\([0-9]*\).*/\1/'; }
gate="$(first gate)"
death="$(first death '"kind":"enemy"')"
complete="$(first levelComplete)"
tower="$(first towerComplete)"
for name in gate death complete tower; do
  [[ -n "${!name}" ]] || { echo "gallery.sh: level $level's solution shows no $name" >&2; exit 1; }
done

log="$folder/gallery.log"
"$game" --headless --level "$level" --size 540x960 --seconds 1 --screenshot "30:$folder/01-start.png" >/dev/null 2>"$log"
"$game" "${play[@]}" \
  --screenshot "40:$folder/02-dig.png" \
  --screenshot "$((gate + 8)):$folder/03-gate.png" \
  --screenshot "$((death - 8)):$folder/04-fight.png" \
  --screenshot "$(((complete + tower) / 2)):$folder/05-tower.png" \
  --screenshot "$((tower + 60)):$folder/06-level-complete.png" >/dev/null 2>>"$log"
# The menu's double-attack offer asks for a rewarded video; the simulated layer has it ready after
# 1 s, plays it for 3 s and then waits for its close; its banner is up from the first frames.
ads="$folder/watch-video.jsonl"
echo '{"frame": 120, "tap": "doubleAtt"}' >"$ads"
"$game" --headless --ads sim --channel OPPO --script "$ads" --size 540x960 --seconds 6 \
  --screenshot "100:$folder/07-ad-banner.png" \
  --screenshot "200:$folder/08-ad-video.png" \
  --screenshot "330:$folder/09-ad-video-end.png" >/dev/null 2>>"$log"
rm -f "$ads"
echo "gallery: $(ls "$folder"/*.png | wc -l) pictures in $folder"
